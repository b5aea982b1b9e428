// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/serial/serial_devices.h"

#include <glob.h>

#include "platform/serial/posix_serial_port.h"

namespace cat940 {

ChosenDevice ChooseSerialDevice(const std::string* argument, const char* variable_value) {
  if (argument != nullptr) return {*argument, DeviceOrigin::kArgument};
  if (variable_value == nullptr || *variable_value == '\0') {
    return {kDefaultSerialDevice, DeviceOrigin::kBuiltIn};
  }
  return {variable_value, DeviceOrigin::kVariable};
}

std::vector<std::string> PresentSerialDevices(const std::string& root) {
  std::vector<std::string> devices;
  for (const char* pattern : {"/dev/ttyUSB*", "/dev/ttyACM*", "/dev/serial/by-id/*"}) {
    glob_t found{};
    if (glob((root + pattern).c_str(), 0, nullptr, &found) == 0) {  // sorted by glob
      for (std::size_t i = 0; i < found.gl_pathc; ++i) {
        devices.emplace_back(found.gl_pathv[i] + root.size());
      }
    }
    globfree(&found);
  }
  return devices;
}

}  // namespace cat940
