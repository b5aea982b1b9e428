// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/line_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace cat940 {

// Turns each piece of traffic into one readable line and appends it to a regular file. LineLogLine
// only formats; WriteAt takes the time since the log was opened, has the line formatted and writes
// it out. Open is the one way to get a LineLogFile, which owns its descriptor and closes it at the
// end.
std::string LineLogLine(double seconds, std::string_view who, std::string_view chars) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%10.3f ", seconds);
  std::string line = stamp;
  line += who;
  line += "> ";
  for (const unsigned char ch : chars) {
    if (ch == '\r') {
      line += "\\r";
    } else if (ch == '\n') {
      line += "\\n";
    } else if (ch < 32 || ch > 126) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", ch);
      line += hex;
    } else {
      line += static_cast<char>(ch);
    }
  }
  line += '\n';
  return line;
}

std::unique_ptr<LineLogFile> LineLogFile::Open(const std::string& path, Clock& clock,
                                               std::string& error) {
  // Non-blocking only for the open itself: a pipe without a reader is refused instead of waited
  // on, and is then turned away as not a regular file.
  constexpr int kFlags = O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  const int fd = ::open(path.c_str(), kFlags, 0644);
  if (fd < 0) {
    error = std::strerror(errno);
    return nullptr;
  }
  struct stat file {};
  // The check is made on the open descriptor, not the path, so it is about the very file that will
  // be written.
  if (::fstat(fd, &file) != 0 || !S_ISREG(file.st_mode)) {
    error = "not a regular file";
    ::close(fd);
    return nullptr;
  }
  ::fcntl(fd, F_SETFL, O_APPEND);
  // The constructor is private, which std::make_unique could not reach.
  return std::unique_ptr<LineLogFile>(new LineLogFile(fd, clock));
}

LineLogFile::~LineLogFile() { ::close(fd_); }

void LineLogFile::Write(std::string_view who, std::string_view chars) {
  WriteAt(clock_.NowMs(), who, chars);
}

void LineLogFile::WriteAt(std::int64_t at_ms, std::string_view who, std::string_view chars) {
  const std::string line =
      LineLogLine(static_cast<double>(at_ms - start_ms_) / 1000.0, who, chars);
  std::size_t written = 0;
  // A short write goes on with the rest and an interrupted one is tried again; any other failure
  // drops what is left of the line.
  while (written < line.size()) {
    const ssize_t n = ::write(fd_, line.data() + written, line.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    written += static_cast<std::size_t>(n);
  }
}

}  // namespace cat940
