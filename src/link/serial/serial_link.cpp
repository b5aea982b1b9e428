// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/serial/serial_link.h"

#include <algorithm>

#include "link/formats.h"
#include "link/serial/command_line.h"
#include "panel/failures.h"
#include "panel/operations.h"
#include "platform/break_request.h"

namespace cat940 {
namespace {

// Marks a reception run for its whole length, however it ends.
class RunGuard {
 public:
  explicit RunGuard(bool& flag) : flag_(flag) { flag_ = true; }
  ~RunGuard() { flag_ = false; }
  RunGuard(const RunGuard&) = delete;
  RunGuard& operator=(const RunGuard&) = delete;

 private:
  bool& flag_;
};

}  // namespace

void SerialLink::Connect(Panel& p) { OpenLink(p); }

void SerialLink::OpenLink(Panel& p) {
  // Not closed first: the device held since before the title screen is set up where it is held
  // (a port that is set up already is opened afresh by its Open).
  armed_ = false;
  ForgetBusyLine(p);
  if (!port_.Open().ok()) throw LinkFailure{kDeviceTimeout};
  armed_ = true;
}

void SerialLink::SendCommand(Panel& p) {
  // Counted before it goes: a command cut off half-way may still have reached the rig.
  if (!OnlyQueries(p.CommandText)) ++p.rig.changes_sent;
  SendCommandLine(port_, p.clock, p.CommandText);
}

void SerialLink::AtStepBoundary(Panel& p) {
  if (!armed_ || in_run_) return;
  try {
    if (port_.Waiting() > 0) {
      ReceiveTrap(p);
    } else {
      // A run cut by BusyTooLong, or ended by a line error, leaves the busy time running. Noting
      // silence here stops it, even though no run starts.
      NoteNothingWaiting(p);
    }
  } catch (const PortGone&) {
    throw LinkFailure{kDeviceTimeout};
  }
}

std::vector<int> SerialLink::WaitDescriptors() const {
  if (!armed_ || in_run_ || port_.ReadableDescriptor() < 0) return {};
  return {port_.ReadableDescriptor()};
}

void SerialLink::ReceiveTrap(Panel& p) {
  if (!armed_ || in_run_) return;
  RunGuard run(in_run_);
  ++runs_;
  try {
    const std::int64_t start_ms = p.clock.NowMs();
    for (bool first = true;; first = false) {
      ThrowIfBreakRequested();
      const int waiting = port_.Waiting();
      if (waiting <= 0) {
        NoteNothingWaiting(p);
        return;
      }
      // Cut only after a pacing pause, so that a line that has just fallen silent is seen to.
      if (!first && BusyTooLong(p, start_ms)) return;
      const ReadResult chunk = port_.Read(std::min(waiting, kMaxReadChars));
      if (chunk.overflow) throw LinkFailure{kReceiveOverflow};
      Append(p, chunk.chars);
      if (!chunk.chars.empty()) NoteCharacters(p);
      if (chunk.line_error) {
        // Without a hook there is nowhere to absorb it: it goes to the restart point instead.
        if (!on_line_error) throw LinkFailure{kDeviceIoError};
        // The run still counts as in progress here, so a step boundary reached from the handler
        // starts no second run inside this one.
        on_line_error(p);
        return;
      }
      // Pacing pause; its counts are step boundaries, where this run does not start again.
      BusyWait(p, PacingCounts(p));
    }
  } catch (const PortGone&) {
    throw LinkFailure{kDeviceTimeout};
  }
}

int SerialLink::PacingCounts(const Panel& p) {
  const int missing = p.rig.awaited_reply_chars - static_cast<int>(p.ReplyBuffer.size());
  if (missing <= 0) return p.RxPacing;
  const int rest_ms = (missing * kCharacterTimeUs + 999) / 1000;
  return std::max(p.RxPacing, rest_ms / kBusyWaitCountMs + 1);
}

void SerialLink::Append(Panel& p, const std::string& chunk) {
  p.ReplyBuffer += chunk;
  // The oldest characters go first: 45 held plus 10 new make 55, so the first 5 are erased.
  if (p.ReplyBuffer.size() > static_cast<std::size_t>(kReplyBufferLength)) {
    p.ReplyBuffer.erase(0, p.ReplyBuffer.size() - kReplyBufferLength);
  }
}

void SerialLink::NoteCharacters(Panel& p) {
  last_characters_ms_ = p.clock.NowMs();
  if (!busy_since_ms_) busy_since_ms_ = last_characters_ms_;
  if (last_characters_ms_ - *busy_since_ms_ >= kStreamingReportMs) p.rig.streaming = true;
}

void SerialLink::NoteNothingWaiting(Panel& p) {
  // Nothing waiting may be just a gap inside a reply, so the time since the last characters
  // decides, not the empty port alone.
  if (busy_since_ms_ && p.clock.NowMs() - last_characters_ms_ >= p.RxPacing) ForgetBusyLine(p);
}

bool SerialLink::BusyTooLong(Panel& p, std::int64_t run_start_ms) const {
  const std::int64_t now = p.clock.NowMs();
  // Both limits must have passed. A run that starts 310 ms into a busy line may go on until 410
  // ms, although the 300 ms limit is already behind it.
  return busy_since_ms_ && now - *busy_since_ms_ >= kBusyLineLimitMs &&
         now - run_start_ms >= kBusyLineRunMs;
}

void SerialLink::ForgetBusyLine(Panel& p) {
  busy_since_ms_.reset();
  p.rig.streaming = false;
}

void SerialLink::Close() {
  armed_ = false;
  // The check lets OpenLink call this before the port has ever been opened.
  if (port_.IsOpen()) port_.Close();
}

}  // namespace cat940
