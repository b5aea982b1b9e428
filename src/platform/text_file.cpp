// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/file_target.h"

namespace cat940 {
namespace {

// Replaces a file through a temporary one that is written, synced and renamed over the path, and
// reads whole files up to a size limit. Failures are told as text made from errno, so SystemError
// must run before another system call can change errno.
std::string SystemError(std::string_view what) {
  return std::string(what) + ": " + std::strerror(errno);
}

// write may take only a part, so what was written is cut off the front and the loop goes on: 10
// bytes with 4 written leave 6. Empty text succeeds without a write.
bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The permissions a new file gets here: 0666 less the umask, as the shell would create it.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  // A umask of 022 gives 0644.
  return 0666 & ~mask;
}

// The owner and group of the file replaced, given to its replacement where the writer may
// (root may give both, anyone a group they belong to); otherwise the replacement stays the
// writer's own, as a file it creates would be.
void KeepOwner(int fd, const FileTarget& target) {
  if (::fchown(fd, target.owner, target.group) == 0) return;
  const int group_kept = ::fchown(fd, static_cast<uid_t>(-1), target.group);
  static_cast<void>(group_kept);
}

// The rename is an entry in the directory: until the directory is on the disk, a power cut can
// bring the old file back, or none. Empty when synced.
std::string SyncFolder(const std::string& folder, const std::string& file) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  std::string error;
  if (fd < 0) {
    error = SystemError(file + " is written, but its directory " + folder + " cannot be opened");
    return error;
  }
  // A file system that cannot sync a directory says EINVAL: its renames need no sync.
  if (::fsync(fd) != 0 && errno != EINVAL) {
    error = SystemError(file + " is written, but its directory " + folder +
                        " could not be written to the disk");
  }
  ::close(fd);
  return error;
}

}  // namespace

FileReplacement ReplaceFile(const std::string& path, std::string_view text) {
  const FileTarget target = FindWritableTarget(path);
  if (!target.problem.empty()) return {target.problem, false};
  std::string temporary = target.path + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return {SystemError("cannot create a file beside " + target.path), false};
  std::string error;
  if (target.exists) KeepOwner(fd, target);
  if (::fchmod(fd, target.exists ? target.mode & 0777 : NewFileMode()) != 0) {
    error = SystemError("cannot set the permissions of " + temporary);
  } else if (!WriteAll(fd, text)) {
    error = SystemError("cannot write " + temporary);
  } else if (::fsync(fd) != 0) {
    error = SystemError("cannot write " + temporary + " to the disk");
  }
  if (::close(fd) != 0 && error.empty()) error = SystemError("cannot write " + temporary);
  // The name may have been pointed elsewhere meanwhile: the rename goes only onto the file
  // that was checked.
  if (error.empty()) error = TargetChanged(path, target);
  if (error.empty() && ::rename(temporary.c_str(), target.path.c_str()) != 0) {
    error = SystemError("cannot rename " + temporary + " to " + target.path);
  }
  if (!error.empty()) {
    ::unlink(temporary.c_str());
    return {error, false};
  }
  return {SyncFolder(FolderOf(target.path), target.path), true};
}

// If the file cannot be opened, text keeps its old content; after a later failure it holds what
// was read so far.
bool ReadWholeFile(const std::string& path, std::string& text, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = SystemError("cannot open " + path);
    return false;
  }
  text.clear();
  error.clear();
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = SystemError("cannot read " + path);
      break;
    }
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
    // Tested after each append, so text outgrows the limit by one buffer at most; a file of
    // exactly 1048576 bytes passes.
    if (text.size() > kLongestTextFile) {
      error =
          "cannot read " + path + ": longer than " + std::to_string(kLongestTextFile) + " bytes";
      break;
    }
  }
  ::close(fd);
  return error.empty();
}

}  // namespace cat940
