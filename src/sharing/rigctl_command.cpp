// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/rigctl_command.h"

#include "sharing/rigctl_values.h"

namespace cat940 {
namespace {

bool Blank(char ch) { return ch == ' ' || ch == '\t' || ch == '\r'; }

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && Blank(text[at])) ++at;
    const std::size_t start = at;
    while (at < text.size() && !Blank(text[at])) ++at;
    if (at > start) words.emplace_back(text.substr(start, at - start));
  }
  return words;
}

// The extended-response prefixes and the separator each one asks for.
char SeparatorFor(char prefix) {
  switch (prefix) {
    case '+':
      return '\n';
    case ';':
    case '|':
    case ',':
      return prefix;
    default:
      return 0;
  }
}

// A word is a command only by its exact name: one letter for a short name, a longer word for a
// long name, with or without its backslash.
const RigCommandSpec* Find(std::string_view word) {
  const bool long_form = word.size() > 1;
  if (long_form && word.front() == '\\') word.remove_prefix(1);
  for (const RigCommandSpec& spec : RigCommandTable()) {
    const bool found = long_form ? word == spec.long_name
                                 : spec.short_name != 0 && word.front() == spec.short_name;
    if (found) return &spec;
  }
  return nullptr;
}

}  // namespace

const std::vector<RigCommandSpec>& RigCommandTable() {
  using C = RigCommand;
  static const std::vector<RigCommandSpec> kTable = {
      {C::kGetFreq, 'f', "get_freq", 0, true, false, true},
      {C::kSetFreq, 'F', "set_freq", 1, true, true, true},
      {C::kGetMode, 'm', "get_mode", 0, true, false, true},
      {C::kSetMode, 'M', "set_mode", 2, true, true, true},
      {C::kGetVfo, 'v', "get_vfo", 0, false, false, true},
      {C::kSetVfo, 'V', "set_vfo", 1, false, true, true},
      {C::kGetPtt, 't', "get_ptt", 0, true, false, true},
      {C::kSetPtt, 'T', "set_ptt", 1, true, true, true},
      {C::kGetSplitVfo, 's', "get_split_vfo", 0, true, false, true},
      {C::kSetSplitVfo, 'S', "set_split_vfo", 2, true, true, true},
      {C::kGetSplitFreq, 'i', "get_split_freq", 0, true, false, true},
      {C::kSetSplitFreq, 'I', "set_split_freq", 1, true, true, true},
      {C::kGetSplitMode, 'x', "get_split_mode", 0, true, false, true},
      {C::kSetSplitMode, 'X', "set_split_mode", 2, true, true, true},
      {C::kGetFunc, 'u', "get_func", 1, true, false, true},
      {C::kSetFunc, 'U', "set_func", 2, true, true, true},
      {C::kGetRit, 'j', "get_rit", 0, true, false, true},
      {C::kSetRit, 'J', "set_rit", 1, true, true, true},
      {C::kGetXit, 'z', "get_xit", 0, true, false, true},
      {C::kSetXit, 'Z', "set_xit", 1, true, true, true},
      {C::kDumpState, 0, "dump_state", 0, false, false, false},
      {C::kDumpCaps, '1', "dump_caps", 0, false, false, false},
      {C::kCheckVfo, 0, "chk_vfo", 0, false, false, false},
      // The VFO is this one's own argument, named with or without --vfo.
      {C::kGetVfoInfo, 0, "get_vfo_info", 1, false, false, true},
      {C::kGetRigInfo, 0, "get_rig_info", 0, false, false, true},
      {C::kGetModes, 0, "get_modes", 0, false, false, false},
      {C::kGetVfoList, 0, "get_vfo_list", 0, false, false, false},
      {C::kGetPowerStat, 0, "get_powerstat", 0, false, false, true},
      // Hamlib's own lock of a client's sets (not the rig's frequency lock); rigctl 4.5 asks
      // for it before every set_mode and sets nothing unless it is answered.
      {C::kGetLockMode, 0, "get_lock_mode", 0, false, false, false},
      {C::kQuit, 'q', "exit", 0, false, false, false},
      {C::kQuit, 'Q', "exit", 0, false, false, false},
  };
  return kTable;
}

std::vector<CommandLine> ParseLine(std::string_view line) {
  std::vector<CommandLine> commands;
  const std::vector<std::string> words = Words(line);
  for (std::size_t at = 0; at < words.size();) {
    CommandLine& parsed = commands.emplace_back();
    parsed.kind = CommandLine::Kind::kUnknown;
    std::string first = words[at++];
    if (const char separator = SeparatorFor(first.front()); separator != 0) {
      parsed.separator = separator;
      first.erase(0, 1);
    }
    parsed.spec = first.empty() ? nullptr : Find(first);
    if (parsed.spec == nullptr) break;
    parsed.kind = CommandLine::Kind::kCommand;
    if (parsed.spec->takes_vfo && at < words.size() && IsVfoName(words[at])) {
      parsed.vfo = words[at++];
    }
    for (int n = 0; n < parsed.spec->arguments && at < words.size(); ++n) {
      parsed.arguments.push_back(words[at++]);
    }
  }
  return commands;
}

CommandLine ParseCommandLine(std::string_view line) {
  std::vector<CommandLine> commands = ParseLine(line);
  return commands.empty() ? CommandLine{} : std::move(commands.front());
}

}  // namespace cat940
