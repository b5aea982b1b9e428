// SPDX-License-Identifier: GPL-3.0-or-later
// The serial device is held for one program at a time: a second open of the same device, by
// another port or another process, is refused as in use until the first port closes, and
// closing leaves the device free for the next open, the same port's reopen after a time-out
// included. It can be held before its line is set up.

#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/serial/posix_serial_port.h"
#include "support/pty_pair.h"

namespace cat940::testing {
namespace {

// The terminal's exclusive mode, as the driver reports it on any descriptor of the device.
bool ExclusiveMode(int fd) {
  int on = 0;
  EXPECT_EQ(ioctl(fd, TIOCGEXCL, &on), 0);
  return on != 0;
}

TEST(ExclusiveOpen, ASecondPortOnTheDeviceIsRefusedUntilTheFirstCloses) {
  PtyPair pty;
  PosixSerialPort first(pty.name);
  PosixSerialPort second(pty.name);
  ASSERT_TRUE(first.Open().ok());

  const OpenResult refused = second.Open();
  EXPECT_EQ(refused.outcome, OpenOutcome::kInUse);
  EXPECT_FALSE(refused.detail.empty());
  EXPECT_FALSE(second.IsOpen());
  // The refused open took nothing from the first: the line still works.
  first.Write('X');
  first.Drain();
  char got = 0;
  EXPECT_EQ(read(pty.master, &got, 1), 1);
  EXPECT_EQ(got, 'X');

  first.Close();
  EXPECT_TRUE(second.Open().ok());
}

TEST(ExclusiveOpen, TheExclusiveModeLastsWhileOpenAndGoesWithTheClose) {
  PtyPair pty;
  PosixSerialPort port(pty.name);
  ASSERT_FALSE(ExclusiveMode(pty.slave));
  ASSERT_TRUE(port.Open().ok());
  EXPECT_TRUE(ExclusiveMode(pty.slave));
  port.Close();
  // A pseudo-terminal outlives the close while its other end is open: left exclusive, it would
  // refuse the reopen.
  EXPECT_FALSE(ExclusiveMode(pty.slave));
  ASSERT_TRUE(port.Open().ok());
  EXPECT_TRUE(ExclusiveMode(pty.slave));
}

// Held before it is set up (cat940 holds the device while its title screen waits): taken as
// exclusively as by Open, its line settings left alone until Open sets them up on the same
// device; a second Open then opens it afresh.
TEST(ExclusiveOpen, AReservedDeviceIsHeldButNotSetUpUntilOpen) {
  PtyPair pty;
  const std::string before = pty.Settings();
  PosixSerialPort port(pty.name);
  PosixSerialPort second(pty.name);
  ASSERT_TRUE(port.Reserve().ok());
  EXPECT_TRUE(port.IsOpen());
  EXPECT_TRUE(ExclusiveMode(pty.slave));
  EXPECT_EQ(second.Reserve().outcome, OpenOutcome::kInUse);
  EXPECT_EQ(pty.Settings(), before);

  ASSERT_TRUE(port.Open().ok());
  termios set_up{};
  ASSERT_EQ(tcgetattr(pty.slave, &set_up), 0);
  EXPECT_EQ(set_up.c_lflag & (ICANON | ECHO), 0u);
  EXPECT_EQ(cfgetospeed(&set_up), B4800);
  EXPECT_EQ(second.Open().outcome, OpenOutcome::kInUse);

  ASSERT_TRUE(port.Open().ok());  // opened afresh
  EXPECT_TRUE(ExclusiveMode(pty.slave));
  port.Close();
  EXPECT_TRUE(second.Reserve().ok());
}

// Another process without privilege is stopped by the exclusive mode itself, at its open.
TEST(ExclusiveOpen, AnUnprivilegedProcessIsRefusedAsInUse) {
  PtyPair pty;
  ASSERT_EQ(chmod(pty.name.c_str(), 0666), 0);
  PosixSerialPort port(pty.name);
  ASSERT_TRUE(port.Open().ok());
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    if (geteuid() == 0 && setuid(kNobody) != 0) _exit(10);
    PosixSerialPort other(pty.name);
    const OpenResult result = other.Open();
    _exit(result.outcome == OpenOutcome::kInUse && result.detail != "locked by another program"
              ? 0
              : 11);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);  // 10: could not give up privilege; 11: not refused so
}

}  // namespace
}  // namespace cat940::testing
