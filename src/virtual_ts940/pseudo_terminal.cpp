// SPDX-License-Identifier: GPL-3.0-or-later
#include "virtual_ts940/pseudo_terminal.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace cat940 {

bool PseudoTerminal::Open() {
  Close();
  master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
    error_ = std::strerror(errno);
    Close();
    return false;
  }
  const char* name = ::ptsname(master_);
  if (name == nullptr) {
    error_ = std::strerror(errno);
    Close();
    return false;
  }
  device_ = name;
  // Holding the device end open keeps the line up while no computer has it open, and lets it
  // start raw: an echoing line would send the rig's answers back to it.
  held_device_ = ::open(device_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (held_device_ >= 0) {
    termios settings{};
    if (::tcgetattr(held_device_, &settings) == 0) {
      ::cfmakeraw(&settings);
      ::cfsetispeed(&settings, B4800);
      ::cfsetospeed(&settings, B4800);
      ::tcsetattr(held_device_, TCSANOW, &settings);
    }
  }
  return true;
}

void PseudoTerminal::Close() {
  if (held_device_ >= 0) ::close(held_device_);
  if (master_ >= 0) ::close(master_);
  held_device_ = master_ = -1;
}

std::string PseudoTerminal::Read() {
  std::string chars;
  if (master_ < 0) return chars;
  char buffer[512];
  while (true) {
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n <= 0) break;  // nothing more now, or a hang-up that the next open ends
    chars.append(buffer, static_cast<std::size_t>(n));
  }
  return chars;
}

void PseudoTerminal::Write(const std::string& chars) {
  if (master_ < 0 || chars.empty()) return;
  std::size_t done = 0;
  while (done < chars.size()) {
    const ssize_t n = ::write(master_, chars.data() + done, chars.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace cat940
