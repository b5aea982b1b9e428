// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The line traffic log, in one form for every program that writes one (ts940sim --log, cat940
// --log): a line for each piece of traffic,
//
//       12.345 computer> LK;HD;MS;IF;\r
//       12.468 rig> LK0;HD0;MS0;IF00014200000...    ;
//
// the seconds since the log began (ten characters, three decimals), who sent it, "> ", and the
// characters as they went, a carriage return as \r, a line feed as \n and any other byte outside
// printable ASCII as \xNN, so that noise on the line shows for what it is.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace cat940 {

std::string LineLogLine(double seconds, std::string_view who, std::string_view chars);

// A log file, appended to: each run adds its lines at the end. Each line is written with one
// system call as it comes, so that the log is complete however the program ends.
class LineLogFile {
 public:
  // Opens path for appending, creating it (mode 0644 before the umask). Only a regular file is
  // taken: not a device, a pipe (whose open could wait for a reader) or a folder. None, with the
  // reason in error, when it cannot be had.
  static std::unique_ptr<LineLogFile> Open(const std::string& path, Clock& clock,
                                           std::string& error);
  ~LineLogFile();
  LineLogFile(const LineLogFile&) = delete;
  LineLogFile& operator=(const LineLogFile&) = delete;

  // Milliseconds on the log's clock, for stamping a piece that began earlier.
  std::int64_t NowMs() { return clock_.NowMs(); }
  // One line, stamped at at_ms on the log's clock (NowMs when not given). A write that fails
  // (a full disk) is let go: the log must never stop the program.
  void Write(std::string_view who, std::string_view chars);
  void WriteAt(std::int64_t at_ms, std::string_view who, std::string_view chars);

 private:
  LineLogFile(int fd, Clock& clock) : fd_(fd), clock_(clock), start_ms_(clock.NowMs()) {}
  int fd_;
  Clock& clock_;
  std::int64_t start_ms_;
};

}  // namespace cat940
