// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The link to a real TS-940S over a serial port: OpenLink, SendCommand and the reception run
// ReceiveTrap, which collects the transceiver's answers into ReplyBuffer at the step boundaries
// of the main flow.

#include <cstdint>
#include <functional>
#include <optional>

#include "link/pacing.h"
#include "link/serial/command_line.h"
#include "panel/transceiver.h"
#include "platform/serial_port.h"

namespace cat940 {

// The most one read takes.
inline constexpr int kMaxReadChars = 255;
inline constexpr int kReplyBufferLength = 50;
// The line is busy from its first character until a pacing pause passes with nothing new. A
// reception run ends once the line has been busy for kBusyLineLimitMs, so that a line that never
// falls silent cannot keep the panel from its keys; two whole status replies in a row, with
// their pacing pause, fit in it. While the line stays busy, each later run ends after
// kBusyLineRunMs of its own: longer than one status reply's share of a poll (so that the rig's
// answers cannot pile up behind short runs and keep the line busy), short enough that the main
// loop still reads its keys several times a second.
inline constexpr int kBusyLineLimitMs = 300;
inline constexpr int kBusyLineRunMs = 100;
// A line busy this long is reported (RigPicture::streaming): whatever is on it does not behave
// like the transceiver's interface, which answers only when asked and then falls silent.
inline constexpr int kStreamingReportMs = 3000;

class SerialLink final : public Transceiver {
 public:
  explicit SerialLink(SerialPort& port) : port_(port) {}

  // OpenLink.
  void Connect(Panel& p) override;
  void SendCommand(Panel& p) override;
  // Runs ReceiveTrap when characters are waiting and no run is in progress.
  void AtStepBoundary(Panel& p) override;
  // The port, while a step boundary would start a run on it; during a run the run's own pacing
  // decides when the port is read next.
  std::vector<int> WaitDescriptors() const override;
  void Close() override;
  bool LinkOpen() const override { return armed_; }

  // Opens the port and arms reception. A port that cannot be opened (an adapter still
  // unplugged at a restart) is a device time-out.
  void OpenLink(Panel& p);
  // One reception run: reads until a pacing pause passes with nothing new, or until the line has
  // been busy too long (kBusyLineLimitMs, kBusyLineRunMs).
  void ReceiveTrap(Panel& p);

  bool armed() const { return armed_; }
  bool receiving() const { return in_run_; }
  // Reception runs started so far.
  int runs() const { return runs_; }

  // Failure 57 (a framing error, overrun or break seen by a read) is reported here, where
  // reception saw it; it ends the run but unwinds nothing, so the interrupted step goes on.
  // The error handler sets it: it empties ReplyBuffer and sends a fresh status query. Left
  // unset, a line error unwinds as LinkFailure 57 instead.
  std::function<void(Panel&)> on_line_error;

 private:
  // The pause after a read: RxPacing, or, while the reply the panel waits for is not whole yet,
  // until the rest of it can have arrived (so that a reply costs a few reads, not one a pacing
  // pause). Either way the run ends only after a pause with nothing new.
  static int PacingCounts(const Panel& p);
  // Appends a chunk and keeps the last kReplyBufferLength characters.
  static void Append(Panel& p, const std::string& chunk);
  // Characters came in: the line is busy (since now, if it was silent); long enough is reported.
  void NoteCharacters(Panel& p);
  // Nothing is waiting: once a pacing pause has passed since the last character, the line is
  // silent again.
  void NoteNothingWaiting(Panel& p);
  bool BusyTooLong(Panel& p, std::int64_t run_start_ms) const;
  void ForgetBusyLine(Panel& p);

  SerialPort& port_;
  bool armed_ = false;
  bool in_run_ = false;
  int runs_ = 0;
  std::optional<std::int64_t> busy_since_ms_;
  std::int64_t last_characters_ms_ = 0;
};

}  // namespace cat940
