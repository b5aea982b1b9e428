// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which other process has a serial device open, found as fuser finds it: the descriptors under
// /proc/PID/fd whose files are the same character device (by device number, whatever path each
// was opened by). The other side of a pseudo-terminal (its master, which ts940sim, socat or
// ser2net hold) is another device and does not count; nor does a process that holds the master
// and the device end both (ts940sim keeps its device end open so that the line stays up while no
// computer has it): it is the line's far end, not another user of it.

#include <optional>
#include <string>

namespace cat940 {

struct DeviceUser {
  int pid = 0;
  std::string name;  // the process's command name (/proc/PID/comm)
};

// The process of lowest pid, other than this one, that holds the character device at path open;
// none when there is none, when path is no character device, or when the holder cannot be seen
// (another user's processes are closed to an unprivileged one: the lock and the exclusive mode
// of PosixSerialPort still keep a second panel off). proc is the root of the process tree.
std::optional<DeviceUser> OtherUserOf(const std::string& path, const std::string& proc = "/proc");

}  // namespace cat940
