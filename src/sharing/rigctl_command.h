#pragma once
// The commands of the rigctld protocol that the panel serves, as one table, and the reading of one
// line a client sent: an optional extended-response prefix, the command by its one-letter or its
// long name, and its arguments.

#include <string>
#include <string_view>
#include <vector>

namespace cat940 {

enum class RigCommand {
  kGetFreq, kSetFreq, kGetMode, kSetMode, kGetVfo, kSetVfo, kGetPtt, kSetPtt,
  kGetSplitVfo, kSetSplitVfo, kGetFunc, kSetFunc, kGetRit, kSetRit, kGetXit, kSetXit,
  kDumpState, kCheckVfo, kGetPowerStat, kGetLockMode, kQuit,
};

struct RigCommandSpec {
  RigCommand command;
  char short_name;             // 0: only the long name
  std::string_view long_name;  // written "\get_freq" by clients
  int arguments;
};

// Every command served; anything else is answered "RPRT -11".
const std::vector<RigCommandSpec>& RigCommandTable();

struct CommandLine {
  enum class Kind {
    kEmpty,    // nothing but blanks: rigctld answers nothing
    kCommand,  // a command of the table
    kUnknown,  // anything else
  };
  Kind kind = Kind::kEmpty;
  const RigCommandSpec* spec = nullptr;
  // The extended-response separator: '\n' for the "+" prefix, or ';', '|', ','; 0 for the plain
  // protocol.
  char separator = 0;
  std::vector<std::string> arguments;
  // The number of arguments is the command's.
  bool arguments_complete() const {
    return spec != nullptr && static_cast<int>(arguments.size()) == spec->arguments;
  }
  bool extended() const { return separator != 0; }
};

CommandLine ParseCommandLine(std::string_view line);

}  // namespace cat940
