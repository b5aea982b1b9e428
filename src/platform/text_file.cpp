// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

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

}  // namespace

std::string ReplaceFile(const std::string& path, std::string_view text) {
  std::string temporary = path + ".XXXXXX";
  // mkstemp fills in the six X's in place, so temporary holds the real name from here on.
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return SystemError("cannot create a file beside " + path);
  std::string error;
  // mkstemp creates the file with mode 0600, which the rename would carry over to path.
  if (::fchmod(fd, NewFileMode()) != 0) {
    error = SystemError("cannot set the permissions of " + temporary);
  } else if (!WriteAll(fd, text)) {
    error = SystemError("cannot write " + temporary);
  } else if (::fsync(fd) != 0) {
    // The sync comes before the rename, so that a crash cannot leave the name on a file whose text
    // never reached the disk.
    error = SystemError("cannot write " + temporary + " to the disk");
  }
  // Closed on every path; a close error is reported only when it would not hide an earlier one.
  if (::close(fd) != 0 && error.empty()) error = SystemError("cannot write " + temporary);
  if (error.empty() && ::rename(temporary.c_str(), path.c_str()) != 0) {
    error = SystemError("cannot rename " + temporary + " to " + path);
  }
  if (!error.empty()) ::unlink(temporary.c_str());
  return error;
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
