// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A pseudo-terminal pair for the tests of the serial device: the slave's name is what a user
// would give as the device, and the test holds both ends open.

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <string>

namespace cat940::testing {

struct PtyPair {
  PtyPair() {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    grantpt(master);
    unlockpt(master);
    name = ptsname(master);
    slave = open(name.c_str(), O_RDWR | O_NOCTTY);
  }
  ~PtyPair() {
    close(slave);
    close(master);
  }
  PtyPair(const PtyPair&) = delete;
  PtyPair& operator=(const PtyPair&) = delete;
  std::string Settings() const {
    termios t{};
    tcgetattr(slave, &t);
    return std::string(reinterpret_cast<const char*>(&t), sizeof t);
  }
  int master = -1;
  int slave = -1;
  std::string name;
};

}  // namespace cat940::testing
