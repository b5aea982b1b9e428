// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which serial device to use when none is given, and which serial devices are there: for the
// default and for the message about a device that is missing.

#include <string>
#include <vector>

namespace cat940 {

// The environment variable that names the serial device once instead of on every start.
inline constexpr const char* kDeviceVariable = "CAT940_DEVICE";

// Where the device in use was named: a message about it says so, and advises where to mend it.
enum class DeviceOrigin { kArgument, kVariable, kBuiltIn };

struct ChosenDevice {
  std::string path;
  DeviceOrigin origin;
};

// The device to use, and where it was named: the device argument (null when none was given),
// else the variable's value (as getenv gives it, or null) unless it is missing or empty, else
// kDefaultSerialDevice.
ChosenDevice ChooseSerialDevice(const std::string* argument, const char* variable_value);

// The serial devices that exist, USB adapters (/dev/ttyUSB*, /dev/ttyACM*) and the stable names
// of /dev/serial/by-id/, in that order and each group sorted. root is put before each path, for
// a tree other than the machine's own; the paths given back are those under /dev.
std::vector<std::string> PresentSerialDevices(const std::string& root = "");

// The path is a character device that no serial line can be: one of a major number no terminal
// driver has (/dev/null, /dev/zero: the kernel's list, /proc/tty/drivers), or the pseudo-
// terminals' multiplexer or one of their masters (/dev/ptmx). Told without opening the device,
// before anything else is looked at; false whenever it cannot be told (then the open says).
// drivers is the list's text, for tests; empty: the kernel's.
bool NoSerialDevice(const std::string& path, const std::string& drivers = "");

}  // namespace cat940
