// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// cat940's serial device as its main takes it, before anything else runs: the line log put in
// front of it (--log), the checks that tell a wrong path, a missing permission, the program's own
// terminal or a device another program holds plainly on the terminal (instead of as a device
// time-out), and the device held for the panel from before its title screen.

#include <memory>
#include <optional>
#include <string>

#include "platform/clock.h"
#include "platform/line_log.h"
#include "platform/serial/logged_serial_port.h"
#include "platform/serial/posix_serial_port.h"
#include "platform/serial/serial_devices.h"

namespace cat940 {

// Who is to use the device: the panel, or a memory save or load (which the panel holding the
// device keeps out, and to which --share is no help).
enum class DeviceUse { kPanel, kMemories };

class SerialDevice {
 public:
  explicit SerialDevice(const ChosenDevice& device)
      : device_(device.path), origin_(device.origin), posix_port_(device.path) {}

  // With a path, the traffic goes to the end of that line log from here on, after heading (what
  // runs on which device, and when). False, with the reason printed, when it cannot be written.
  bool StartLog(const std::optional<std::string>& path, const std::string& heading);

  // Takes the device for the use, or prints why not and returns false. For the panel the device
  // is held (open, locked and exclusive, the line not yet set up) so that nothing can take it
  // while the title screen waits; SerialLink::OpenLink sets it up after the title's key. For the
  // memories it is opened and set up at once.
  bool Take(DeviceUse use);

  // The port the link works on: the device's, through the log with --log.
  SerialPort& port() {
    return logged_port_ ? static_cast<SerialPort&>(*logged_port_) : posix_port_;
  }

 private:
  // Prints the refusal of an open for the use.
  void TellRefusal(const OpenResult& result, DeviceUse use) const;

  // The device as the messages name it: with where it was named, unless on the command line.
  std::string Named() const;

  std::string device_;
  DeviceOrigin origin_;
  PosixSerialPort posix_port_;
  SystemClock clock_;
  std::unique_ptr<LineLogFile> log_;
  std::optional<LoggedSerialPort> logged_port_;
};

}  // namespace cat940
