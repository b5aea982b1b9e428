// SPDX-License-Identifier: GPL-3.0-or-later
// Which other process holds a serial device, found under /proc as fuser finds it: a process
// holding the device end of a pseudo-terminal is found, by its pid and name, under any path to
// the device; the far end (the master alone, or the master with the device end, as ts940sim
// holds it) and this process itself are not users; and another user's processes, which cannot
// be read, are not seen.

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/serial/device_users.h"
#include "support/pty_pair.h"

namespace cat940::testing {
namespace {

// A child process named "holder" that keeps the given descriptors (of those inherited, only
// these) open until it is ended.
class Holder {
 public:
  explicit Holder(std::initializer_list<int> keep, const std::initializer_list<int> all) {
    int ready[2];
    if (pipe(ready) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      for (int fd : all) {
        if (std::find(keep.begin(), keep.end(), fd) == keep.end()) close(fd);
      }
      prctl(PR_SET_NAME, "holder");
      close(ready[0]);
      if (write(ready[1], "x", 1) != 1) _exit(1);
      for (;;) pause();
    }
    close(ready[1]);
    char got = 0;
    if (read(ready[0], &got, 1) != 1) pid_ = -1;
    close(ready[0]);
  }
  ~Holder() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  Holder(const Holder&) = delete;
  Holder& operator=(const Holder&) = delete;
  int pid() const { return pid_; }

 private:
  int pid_ = -1;
};

TEST(DeviceUsers, AProcessHoldingTheDeviceEndIsFoundUnderAnyPathToIt) {
  PtyPair pty;
  const Holder holder({pty.slave}, {pty.master, pty.slave});
  ASSERT_GT(holder.pid(), 0);
  const std::string link = ::testing::TempDir() + "device_users_link";
  std::filesystem::remove(link);
  std::filesystem::create_symlink(pty.name, link);

  for (const std::string& path : {pty.name, link}) {
    SCOPED_TRACE(path);
    const std::optional<DeviceUser> user = OtherUserOf(path);
    ASSERT_TRUE(user.has_value());
    EXPECT_EQ(user->pid, holder.pid());
    EXPECT_EQ(user->name, "holder");
  }
  std::filesystem::remove(link);
}

TEST(DeviceUsers, TheFarEndAndThisProcessAreNoUsers) {
  PtyPair pty;  // this process holds both ends itself
  EXPECT_FALSE(OtherUserOf(pty.name).has_value());
  {
    const Holder master_only({pty.master}, {pty.master, pty.slave});
    ASSERT_GT(master_only.pid(), 0);
    EXPECT_FALSE(OtherUserOf(pty.name).has_value());
  }
  {
    const Holder both_ends({pty.master, pty.slave}, {pty.master, pty.slave});
    ASSERT_GT(both_ends.pid(), 0);
    EXPECT_FALSE(OtherUserOf(pty.name).has_value());
  }
  // The master of another pseudo-terminal makes no far end of this one.
  PtyPair other;
  const Holder mixed({pty.slave, other.master}, {pty.master, pty.slave, other.master, other.slave});
  ASSERT_GT(mixed.pid(), 0);
  EXPECT_EQ(OtherUserOf(pty.name).value_or(DeviceUser{}).pid, mixed.pid());
}

TEST(DeviceUsers, WhatIsNoCharacterDeviceHasNoUsers) {
  EXPECT_FALSE(OtherUserOf("/no/such/device").has_value());
  EXPECT_FALSE(OtherUserOf("/").has_value());
}

// Without privilege, another user's descriptors cannot be read: nothing is seen, and the lock
// and the exclusive mode are left to refuse the open.
TEST(DeviceUsers, AnotherUsersProcessesAreNotSeen) {
  if (geteuid() != 0) GTEST_SKIP() << "needs a second user to look from (run as root)";
  PtyPair pty;
  const Holder holder({pty.slave}, {pty.master, pty.slave});
  ASSERT_GT(holder.pid(), 0);
  ASSERT_TRUE(OtherUserOf(pty.name).has_value());
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(10);
    _exit(OtherUserOf(pty.name).has_value() ? 11 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);  // 10: could not give up privilege; 11: seen all the same
}

}  // namespace
}  // namespace cat940::testing
