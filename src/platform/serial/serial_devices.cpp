// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/serial/serial_devices.h"

#include <glob.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <fstream>
#include <sstream>

#include "platform/serial/posix_serial_port.h"

namespace cat940 {

ChosenDevice ChooseSerialDevice(const std::string* argument, const char* variable_value) {
  // A given argument wins even when it is empty; only the variable is tested for emptiness.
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
        // Skips the root's characters: with root "/tmp/t" (6), "/tmp/t/dev/ttyUSB0" becomes
        // "/dev/ttyUSB0".
        devices.emplace_back(found.gl_pathv[i] + root.size());
      }
    }
    globfree(&found);
  }
  return devices;
}

bool NoSerialDevice(const std::string& path, const std::string& drivers) {
  struct stat status {};
  // stat follows symbolic links, so a by-id name is judged by the device it points to.
  if (::stat(path.c_str(), &status) != 0 || !S_ISCHR(status.st_mode)) return false;
  const unsigned major_number = major(status.st_rdev), minor_number = minor(status.st_rdev);
  // The multiplexer opens a new master, never a line.
  if (major_number == 5 && minor_number == 2) return true;
  std::string list = drivers;
  if (list.empty()) {
    std::ifstream file("/proc/tty/drivers");
    std::ostringstream text;
    text << file.rdbuf();
    list = text.str();
    // Without this, an unreadable list would match no major number and every character device
    // would be refused below.
    if (list.empty()) return false;
  }
  // Each line: name, device, major, minors, type.
  std::istringstream lines(list);
  std::string line;
  bool some_terminal = false;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string name, device, type, minors;
    unsigned major_field = 0;
    // The minors are read as text because they may be a range, such as 64-95; a line that does not
    // parse is skipped.
    if (!(fields >> name >> device >> major_field >> minors >> type)) continue;
    if (major_field != major_number) continue;
    if (type == "pty:master") return true;
    // The search goes on, since a later line with the same major may still be a master.
    some_terminal = true;
  }
  // /dev/null has major 1: with no such line in the list, the result is true.
  return !some_terminal;
}

}  // namespace cat940
