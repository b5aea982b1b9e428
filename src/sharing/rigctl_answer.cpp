// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/rigctl_answer.h"

namespace cat940 {
namespace {

std::string Report(int result) { return "RPRT " + std::to_string(result) + "\n"; }

// The extended form's first record: the long name, the VFO and the arguments as received.
std::string Header(const CommandLine& line) {
  std::string header = std::string(line.spec->long_name) + ":";
  if (line.vfo) header += " " + *line.vfo;
  for (const std::string& argument : line.arguments) header += " " + argument;
  return header + line.separator;
}

std::string Ending(const CommandLine& line, AnswerRecord::End end) {
  switch (end) {
    case AnswerRecord::End::kSeparator:
      return std::string(1, line.separator);
    case AnswerRecord::End::kLineEnd:
      return "\n";
    case AnswerRecord::End::kNone:
      break;
  }
  return {};
}

// rigctld answers chk_vfo before its usual framing: no header and no report.
std::string CheckVfoAnswer(const CommandLine& line, const std::string& value) {
  if (!line.extended()) return value + "\n";
  return "ChkVFO: " + value + "\n" + (line.separator == '\n' ? "" : "\n");
}

}  // namespace

std::string FormatAnswer(const CommandLine& line, int result,
                         const std::vector<AnswerRecord>& records) {
  if (line.kind != CommandLine::Kind::kCommand) return Report(kRigNotAvailable);
  const RigCommand command = line.spec->command;
  if (command == RigCommand::kQuit) return Report(kRigOk);
  if (command == RigCommand::kCheckVfo && result == kRigOk && !records.empty()) {
    return CheckVfoAnswer(line, records.front().value);
  }

  if (!line.extended()) {
    if (result != kRigOk || records.empty()) return Report(result);
    std::string answer;
    for (const AnswerRecord& r : records) {
      answer += r.value;
      if (r.end != AnswerRecord::End::kNone) answer += "\n";
    }
    // rigctld ends these plain answers with their report as well.
    if (command == RigCommand::kGetLockMode || command == RigCommand::kSetVfo) {
      answer += Report(kRigOk);
    }
    return answer;
  }
  std::string answer = Header(line);
  if (result == kRigOk) {
    for (const AnswerRecord& r : records) {
      if (!r.key.empty()) answer += r.key + ": ";
      answer += r.value + Ending(line, r.end);
    }
  }
  return answer + Report(result);
}

}  // namespace cat940
