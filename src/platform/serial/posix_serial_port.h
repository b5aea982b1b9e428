// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The serial port on a POSIX terminal device (termios): 4800 baud, 8 data bits, no parity,
// 2 stop bits, raw, no flow control of its own; DTR and RTS on; CTS and DSR read before each
// character; low-latency mode where the driver has it; line errors from the driver's counters.
// The device is held exclusively while open: an advisory lock (flock) that other careful programs
// honour, and the terminal's exclusive mode (TIOCEXCL), under which the system refuses any further
// open but a privileged one. It can be held before it is set up (Reserve, then Open).

#include <chrono>
#include <string>

#include "platform/serial_port.h"

namespace cat940 {

// COM2's Linux name.
inline constexpr const char* kDefaultSerialDevice = "/dev/ttyS1";

// The path names the terminal this program runs in (its standard input, output or error, or
// /dev/tty), looked at without opening it. Open finds it out too, with the controlling terminal.
bool IsOwnTerminalPath(const std::string& path);

class PosixSerialPort final : public SerialPort {
 public:
  // The driver's receive buffer is modelled at this size: more waiting is an overflow.
  static constexpr int kReceiveBufferSize = 256;

  explicit PosixSerialPort(std::string device = kDefaultSerialDevice)
      : device_(std::move(device)) {}
  ~PosixSerialPort() override { Close(); }
  PosixSerialPort(const PosixSerialPort&) = delete;
  PosixSerialPort& operator=(const PosixSerialPort&) = delete;

  OpenResult Reserve() override;
  // Sets up the device held by Reserve, or opens it afresh (closing it first if it is set up).
  OpenResult Open() override;
  void Close() override;
  bool IsOpen() const override { return fd_ >= 0; }
  std::string Name() const override { return device_; }
  bool ReadyToSend() override;
  void Write(char ch) override;
  void Drain() override;
  int Waiting() override;
  ReadResult Read(int max_chars) override;
  int ReadableDescriptor() const override { return fd_; }

  // What opening found out about the driver, for diagnostics.
  bool has_modem_lines() const { return has_modem_lines_; }
  bool has_error_counters() const { return has_error_counters_; }
  bool low_latency() const { return low_latency_; }

 private:
  OpenResult Configure();
  // The lock and the exclusive mode; an outcome other than kOpened when another program has it.
  OpenResult TakeExclusively();
  // Throws PortGone when the line has hung up or the device has gone.
  void ThrowIfHungUp();
  // Compares the driver's error counters with the last read.
  void CheckErrorCounters(ReadResult& result);

  std::string device_;
  int fd_ = -1;
  bool set_up_ = false;  // Configure has run on the descriptor held
  bool has_modem_lines_ = false;
  bool has_error_counters_ = false;
  bool low_latency_ = false;
  bool overflow_seen_ = false;
  // A device without modem-status lines (a pseudo-terminal, such as ts940sim's) has no line
  // speed: what is written leaves at once, and the polling would run thousands of queries ahead
  // of the rig's answers. There the port keeps the 4800-baud character time itself, so that
  // Drain returns when the characters would have left, as on a real line.
  using LineClock = std::chrono::steady_clock;
  LineClock::time_point line_free_{};
  // The driver's counters at the last read.
  int frame_ = 0, overrun_ = 0, brk_ = 0, buf_overrun_ = 0;
};

}  // namespace cat940
