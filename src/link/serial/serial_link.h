#pragma once
// The link to a real TS-940S over a serial port: OpenLink, SendCommand and the reception run
// ReceiveTrap, which collects the transceiver's answers into ReplyBuffer at the step boundaries
// of the main flow.

#include <functional>

#include "link/pacing.h"
#include "panel/transceiver.h"
#include "platform/serial_port.h"

namespace cat940 {

// How long SendCommand waits for CTS and DSR before each character.
inline constexpr int kClearToSendLimitMs = 1000;
// The most one read takes, and the most one reception run takes before it returns, so that a
// line that never falls silent cannot keep the panel from reading its keys.
inline constexpr int kMaxReadChars = 255;
inline constexpr int kMaxRunChars = 512;
inline constexpr int kReplyBufferLength = 50;

class SerialLink final : public Transceiver {
 public:
  explicit SerialLink(SerialPort& port) : port_(port) {}

  // OpenLink.
  void Connect(Panel& p) override;
  void SendCommand(Panel& p) override;
  // Runs ReceiveTrap when characters are waiting and no run is in progress.
  void AtStepBoundary(Panel& p) override;
  void Close() override;

  // Opens the port and arms reception. A port that cannot be opened (an adapter still
  // unplugged at a restart) is a device time-out.
  void OpenLink(Panel& p);
  // One reception run: reads until a pacing pause passes with nothing new, or until the run has
  // taken kMaxRunChars.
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
  void SendCharacter(Panel& p, char ch);
  // Appends a chunk and keeps the last kReplyBufferLength characters.
  static void Append(Panel& p, const std::string& chunk);

  SerialPort& port_;
  bool armed_ = false;
  bool in_run_ = false;
  int runs_ = 0;
};

}  // namespace cat940
