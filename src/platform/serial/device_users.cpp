// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/serial/device_users.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <fstream>
#include <string_view>
#include <vector>

namespace cat940 {
namespace {

// The numbered entries of a folder (the processes of /proc, the descriptors of one), sorted.
std::vector<int> NumberedEntries(const std::string& folder) {
  std::vector<int> numbers;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return numbers;  // gone meanwhile, or not ours to read
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.empty() || name.size() > 9 ||
        !std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isdigit(c); })) {
      continue;
    }
    numbers.push_back(std::stoi(name));
  }
  ::closedir(dir);
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

// /dev/ptmx, the multiplexer whose every open is a new pseudo-terminal's master.
constexpr unsigned kPtyMasterMajor = 5, kPtyMasterMinor = 2;
// The device ends of the pseudo-terminals (/dev/pts/N) have 8 majors of 256 minors each.
constexpr unsigned kFirstPtyMajor = 136, kPtyMajors = 8, kPtysPerMajor = 256;

// N of a pseudo-terminal's device end /dev/pts/N; none for any other device.
std::optional<unsigned> PtyIndex(dev_t device) {
  const unsigned major_number = major(device);
  if (major_number < kFirstPtyMajor || major_number >= kFirstPtyMajor + kPtyMajors) {
    return std::nullopt;
  }
  return (major_number - kFirstPtyMajor) * kPtysPerMajor + minor(device);
}

// The master descriptor's pseudo-terminal is number index, by the "tty-index" line the kernel
// gives in its fdinfo; where the kernel gives none, any master counts.
bool MasterOf(const std::string& process, int fd, unsigned index) {
  std::ifstream info(process + "/fdinfo/" + std::to_string(fd));
  for (std::string line; std::getline(info, line);) {
    constexpr std::string_view kIndex = "tty-index:";
    if (line.compare(0, kIndex.size(), kIndex) != 0) continue;
    try {
      return std::stoul(line.substr(kIndex.size())) == index;
    } catch (const std::exception&) {
      return false;
    }
  }
  return true;
}

// The process has the device open, and is not the far end of a pseudo-terminal it is.
bool HoldsDevice(const std::string& process, dev_t device) {
  const std::optional<unsigned> pty = PtyIndex(device);
  const std::string fds = process + "/fd";
  bool holds = false;
  bool far_end = false;
  for (int fd : NumberedEntries(fds)) {
    struct stat file {};
    // stat follows the descriptor's link to the open file itself.
    if (::stat((fds + "/" + std::to_string(fd)).c_str(), &file) != 0 || !S_ISCHR(file.st_mode)) {
      continue;
    }
    if (file.st_rdev == device) holds = true;
    if (pty && major(file.st_rdev) == kPtyMasterMajor && minor(file.st_rdev) == kPtyMasterMinor &&
        MasterOf(process, fd, *pty)) {
      far_end = true;
    }
  }
  return holds && !far_end;
}

std::string CommandName(const std::string& process) {
  std::ifstream comm(process + "/comm");
  std::string name;
  std::getline(comm, name);
  return name.empty() ? "an unnamed process" : name;
}

}  // namespace

std::optional<DeviceUser> OtherUserOf(const std::string& path, const std::string& proc) {
  struct stat device {};
  if (::stat(path.c_str(), &device) != 0 || !S_ISCHR(device.st_mode)) return std::nullopt;
  const int self = static_cast<int>(::getpid());
  for (int pid : NumberedEntries(proc)) {
    if (pid == self) continue;
    const std::string process = proc + "/" + std::to_string(pid);
    if (HoldsDevice(process, device.st_rdev)) return DeviceUser{pid, CommandName(process)};
  }
  return std::nullopt;
}

}  // namespace cat940
