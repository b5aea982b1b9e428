// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/serial/logged_serial_port.h"

namespace cat940 {
namespace {

const char* OutcomeText(OpenOutcome outcome) {
  switch (outcome) {
    case OpenOutcome::kOpened: return "opened";
    case OpenOutcome::kMissing: return "not there";
    case OpenOutcome::kPermissionDenied: return "not permitted";
    case OpenOutcome::kNotATerminal: return "not a serial device";
    case OpenOutcome::kOwnTerminal: return "the terminal this program runs in";
    case OpenOutcome::kInUse: return "in use by another program";
    case OpenOutcome::kOtherError: break;
  }
  return "cannot be opened";
}

}  // namespace

OpenResult LoggedSerialPort::Reserve() {
  // What is left of an earlier opening is written first, so that it stands above the new open line
  // in the log.
  FlushSent();
  FlushReceived();
  waiting_since_ms_.reset();
  const OpenResult result = port_.Reserve();
  LogOpen(result);
  return result;
}

OpenResult LoggedSerialPort::Open() {
  FlushSent();
  FlushReceived();
  waiting_since_ms_.reset();
  // Setting up a device already held (and logged as opened) adds nothing unless it fails.
  const bool held = port_.IsOpen();
  // This goes to the wrapped port's own Open, so a reservation made inside it adds no second open
  // line.
  const OpenResult result = port_.Open();
  if (!held || !result.ok()) LogOpen(result);
  return result;
}

void LoggedSerialPort::LogOpen(const OpenResult& result) {
  std::string text = "open " + port_.Name() + ": " + OutcomeText(result.outcome);
  if (!result.ok() && !result.detail.empty()) text += " (" + result.detail + ")";
  log_.Write(self_, text);
}

void LoggedSerialPort::Close() {
  FlushSent();
  FlushReceived();
  waiting_since_ms_.reset();
  // Closing a port that is not open leaves no line in the log.
  if (port_.IsOpen()) log_.Write(self_, "close " + port_.Name());
  port_.Close();
}

void LoggedSerialPort::Write(char ch) {
  FlushReceived();  // the rig's answer so far comes before what the computer sends now
  // Stamped before the write, which may wait for the driver; later characters of the same
  // transmission keep this stamp.
  if (sent_.empty()) sent_since_ms_ = log_.NowMs();
  Logged([&] { port_.Write(ch); });
  // Added only once the port has taken it: if the write throws PortGone, Logged writes out the
  // earlier characters without this one.
  sent_ += ch;
}

void LoggedSerialPort::Drain() {
  Logged([&] { port_.Drain(); });
  FlushSent();
}

int LoggedSerialPort::Waiting() {
  const int waiting = Logged([&] { return port_.Waiting(); });
  // Nothing waiting ends the run, so the next character read begins a new "rig" line.
  if (waiting <= 0) {
    FlushReceived();  // the line has fallen silent
  } else if (!waiting_since_ms_) {
    waiting_since_ms_ = log_.NowMs();
  }
  return waiting;
}

ReadResult LoggedSerialPort::Read(int max_chars) {
  const ReadResult result = Logged([&] { return port_.Read(max_chars); });
  if (!result.chars.empty()) {
    // If Waiting first saw characters at 1000 and they are read at 1012, the run is stamped 1000;
    // further reads before a flush leave that stamp alone.
    if (received_.empty()) received_since_ms_ = waiting_since_ms_.value_or(log_.NowMs());
    waiting_since_ms_.reset();
  }
  received_ += result.chars;
  if (result.line_error || result.overflow) {
    // The characters that came with the error are logged before the line that reports it.
    FlushReceived();
    if (result.line_error) log_.Write(self_, "line error: framing, overrun or break");
    if (result.overflow) log_.Write(self_, "receive buffer overflow: characters lost");
  }
  return result;
}

void LoggedSerialPort::FlushSent() {
  if (sent_.empty()) return;
  log_.WriteAt(sent_since_ms_, "computer", sent_);
  sent_.clear();
}

void LoggedSerialPort::FlushReceived() {
  // With nothing collected no line is written, so callers may flush at any time.
  if (received_.empty()) return;
  log_.WriteAt(received_since_ms_, "rig", received_);
  received_.clear();
}

}  // namespace cat940
