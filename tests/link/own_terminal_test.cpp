// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own terminal given as the serial device is refused before anything on it is
// changed: as one of its standard streams, as /dev/tty and under its own name as the controlling
// terminal.

#include <fcntl.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform/serial/posix_serial_port.h"
#include "support/pty_pair.h"

namespace cat940::testing {
namespace {

using Pty = PtyPair;

TEST(OwnTerminal, AStandardStreamsTerminalIsRefusedAndLeftAsItWas) {
  for (int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    SCOPED_TRACE(stream);
    Pty pty;
    ASSERT_GE(pty.slave, 0);
    const std::string before = pty.Settings();
    const int kept = dup(stream);
    dup2(pty.slave, stream);
    PosixSerialPort port(pty.name);
    const OpenOutcome outcome = port.Open().outcome;
    dup2(kept, stream);
    close(kept);
    EXPECT_EQ(outcome, OpenOutcome::kOwnTerminal);
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(pty.Settings(), before);  // not made raw at 4800 baud
  }
}

TEST(OwnTerminal, AnotherTerminalIsAccepted) {
  Pty pty;
  PosixSerialPort port(pty.name);
  EXPECT_EQ(port.Open().outcome, OpenOutcome::kOpened);
}

// In a child that has the pty as its controlling terminal (and no standard stream on it).
TEST(OwnTerminal, TheControllingTerminalIsRefusedAsDevTtyAndByItsName) {
  Pty pty;
  const std::string before = pty.Settings();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    setsid();
    const int controlling = open(pty.name.c_str(), O_RDWR);  // becomes the controlling terminal
    if (controlling < 0 || ioctl(controlling, TIOCSCTTY, 0) != 0) _exit(10);
    close(controlling);
    int failures = 0;
    for (const char* device : {"/dev/tty", pty.name.c_str()}) {
      PosixSerialPort port(device);
      if (port.Open().outcome != OpenOutcome::kOwnTerminal) ++failures;
    }
    _exit(failures);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(pty.Settings(), before);
}

}  // namespace
}  // namespace cat940::testing
