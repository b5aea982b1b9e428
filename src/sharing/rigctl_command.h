// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The commands of the rigctld protocol that the panel serves, as one table, and the reading of a
// line a client sent as rigctld reads it: one command after another, each with an optional
// extended-response prefix, its one-letter name (one-letter commands may follow each other
// without a blank: "fmv") or long name, an optional VFO (as rigctld --vfo and Hamlib's NET rigctl
// send it) and its arguments.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cat940 {

enum class RigCommand {
  kGetFreq, kSetFreq, kGetMode, kSetMode, kGetVfo, kSetVfo, kGetPtt, kSetPtt,
  kGetSplitVfo, kSetSplitVfo, kGetSplitFreq, kSetSplitFreq, kGetSplitMode, kSetSplitMode,
  kGetFunc, kSetFunc, kGetRit, kSetRit, kGetXit, kSetXit,
  kDumpState, kDumpCaps, kCheckVfo, kGetVfoInfo, kGetRigInfo, kGetModes, kGetVfoList,
  kGetPowerStat, kGetLockMode, kQuit,
};

struct RigCommandSpec {
  RigCommand command;
  char short_name;             // 0: only the long name
  std::string_view long_name;  // written "\get_freq" by clients
  int arguments;               // after the VFO, if any
  bool takes_vfo;              // a VFO name may come first
  bool sets;                   // changes the rig: carried out between passes, one at a time
  // Reads what the rig holds (or changes it): "RPRT -5" while the rig cannot be reached. The
  // connection's own commands (\dump_state, \chk_vfo, ...) are answered all the same.
  bool about_rig;
};

// Every command served; anything else is answered "RPRT -11".
const std::vector<RigCommandSpec>& RigCommandTable();

// One command of a line.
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
  std::optional<std::string> vfo;  // the VFO named before the arguments
  std::vector<std::string> arguments;
  // As many words as the command takes followed it on the line, each after a blank.
  bool arguments_complete() const {
    return spec != nullptr && static_cast<int>(arguments.size()) == spec->arguments;
  }
  bool extended() const { return separator != 0; }
  bool sets() const { return kind == Kind::kCommand && spec->sets; }
};

// Every command of a line, in order. What names no command of ours ends the line there, as one
// unknown command: what follows it cannot be told apart from its arguments. So does an argument
// run into its command's name ("F14074000"), its command left without arguments.
std::vector<CommandLine> ParseLine(std::string_view line);
// The first command of a line (an empty line gives kEmpty).
CommandLine ParseCommandLine(std::string_view line);

}  // namespace cat940
