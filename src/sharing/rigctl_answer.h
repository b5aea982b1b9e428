// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Answers in the rigctld protocol, plain and extended, laid out byte for byte as rigctld 4.5
// lays them out.

#include <string>
#include <vector>

#include "sharing/rigctl_command.h"

namespace cat940 {

// Hamlib's result codes, as "RPRT" reports them.
inline constexpr int kRigOk = 0;
inline constexpr int kRigBadArgument = -1;  // RIG_EINVAL
inline constexpr int kRigTimeout = -5;      // RIG_ETIMEOUT
inline constexpr int kRigIoError = -6;      // RIG_EIO
inline constexpr int kRigProtocolError = -8;  // RIG_EPROTO: the rig's status cannot be read
inline constexpr int kRigRejected = -9;     // RIG_ERJCTED: the panel refuses it now
inline constexpr int kRigNotAvailable = -11;  // RIG_ENAVAIL

// One value of a get's answer. The plain protocol sends the value on its own line; the extended
// one writes "Key: value" and ends it with the separator. rigctld ends a few records with a line
// end whatever the separator, and writes get_func's value without a key.
struct AnswerRecord {
  enum class End { kSeparator, kLineEnd, kNone };
  std::string key;
  std::string value;
  End end = End::kSeparator;
};

// The answer to a line: its records when the result is kRigOk, otherwise the result alone.
std::string FormatAnswer(const CommandLine& line, int result,
                         const std::vector<AnswerRecord>& records = {});

}  // namespace cat940
