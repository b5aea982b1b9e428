// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A serial port that writes its line traffic to a line log (cat940 --log) and otherwise is the
// port it wraps. What the computer sends is one "computer" line per transmission, written when
// it has left and stamped when its first character went to the line; what the rig sends is one
// "rig" line for each run of characters up to the next silence (or the next transmission),
// stamped when its first character was first seen waiting. The panel looks only between its own
// transmissions: an answer that begins while the panel is still sending (the rig answers each
// command of a transmission as it comes) is stamped when the sending has ended, so a reply
// stands at least its query's own line time after the query. The device's own moments are lines
// of the program itself: opened, refused, closed, gone, and the line errors and overflows the
// driver reported with the characters.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/line_log.h"
#include "platform/serial_port.h"

namespace cat940 {

class LoggedSerialPort final : public SerialPort {
 public:
  // program: the name its own lines go under.
  LoggedSerialPort(SerialPort& port, LineLogFile& log, std::string program)
      : port_(port), log_(log), self_(std::move(program)) {}
  ~LoggedSerialPort() override { FlushReceived(); }
  LoggedSerialPort(const LoggedSerialPort&) = delete;
  LoggedSerialPort& operator=(const LoggedSerialPort&) = delete;

  OpenResult Reserve() override;
  OpenResult Open() override;
  void Close() override;
  bool IsOpen() const override { return port_.IsOpen(); }
  std::string Name() const override { return port_.Name(); }
  bool ReadyToSend() override { return Logged([&] { return port_.ReadyToSend(); }); }
  void Write(char ch) override;
  void Drain() override;
  int Waiting() override;
  ReadResult Read(int max_chars) override;
  int ReadableDescriptor() const override { return port_.ReadableDescriptor(); }

 private:
  void FlushSent();
  void FlushReceived();
  void LogOpen(const OpenResult& result);
  // Runs a call on the port; a device gone is logged on its way up.
  template <typename Call>
  auto Logged(Call call) -> decltype(call()) {
    try {
      return call();
    } catch (const PortGone&) {
      FlushSent();
      FlushReceived();
      log_.Write(self_, "the device has gone");
      throw;
    }
  }

  SerialPort& port_;
  LineLogFile& log_;
  std::string self_;
  std::string sent_;
  std::int64_t sent_since_ms_ = 0;
  std::string received_;
  std::int64_t received_since_ms_ = 0;
  // When characters not yet read were first seen waiting.
  std::optional<std::int64_t> waiting_since_ms_;
};

}  // namespace cat940
