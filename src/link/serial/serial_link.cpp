#include "link/serial/serial_link.h"

#include <algorithm>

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

void SerialLink::OpenLink(Panel&) {
  Close();
  if (!port_.Open().ok()) throw LinkFailure{kDeviceTimeout};
  armed_ = true;
}

void SerialLink::SendCommand(Panel& p) {
  try {
    for (char ch : p.CommandText) SendCharacter(p, ch);
    SendCharacter(p, '\r');
    // Back only when the characters have left: the caller's pause then starts when the
    // transceiver has the whole command, and queries cannot pile up faster than the line.
    port_.Drain();
  } catch (const PortGone&) {
    throw LinkFailure{kDeviceTimeout};
  }
}

void SerialLink::SendCharacter(Panel& p, char ch) {
  if (!port_.IsOpen()) throw LinkFailure{kDeviceTimeout};
  for (int waited_ms = 0; !port_.ReadyToSend(); ++waited_ms) {
    if (waited_ms >= kClearToSendLimitMs) throw LinkFailure{kDeviceTimeout};
    ThrowIfBreakRequested();
    p.clock.SleepMs(1);
  }
  port_.Write(ch);
}

void SerialLink::AtStepBoundary(Panel& p) {
  if (!armed_ || in_run_) return;
  try {
    if (port_.Waiting() > 0) ReceiveTrap(p);
  } catch (const PortGone&) {
    throw LinkFailure{kDeviceTimeout};
  }
}

void SerialLink::ReceiveTrap(Panel& p) {
  if (!armed_ || in_run_) return;
  RunGuard run(in_run_);
  ++runs_;
  try {
    int taken = 0;
    while (true) {
      ThrowIfBreakRequested();
      const int waiting = port_.Waiting();
      if (waiting <= 0) return;
      const ReadResult chunk = port_.Read(std::min(waiting, kMaxReadChars));
      if (chunk.overflow) throw LinkFailure{kReceiveOverflow};
      Append(p, chunk.chars);
      if (chunk.line_error) {
        // Without a hook there is nowhere to absorb it: it goes to the restart point instead.
        if (!on_line_error) throw LinkFailure{kDeviceIoError};
        on_line_error(p);
        return;
      }
      taken += static_cast<int>(chunk.chars.size());
      if (taken >= kMaxRunChars) return;
      // Pacing pause; its counts are step boundaries, where this run does not start again.
      BusyWait(p, p.RxPacing);
    }
  } catch (const PortGone&) {
    throw LinkFailure{kDeviceTimeout};
  }
}

void SerialLink::Append(Panel& p, const std::string& chunk) {
  p.ReplyBuffer += chunk;
  if (p.ReplyBuffer.size() > static_cast<std::size_t>(kReplyBufferLength)) {
    p.ReplyBuffer.erase(0, p.ReplyBuffer.size() - kReplyBufferLength);
  }
}

void SerialLink::Close() {
  armed_ = false;
  if (port_.IsOpen()) port_.Close();
}

}  // namespace cat940
