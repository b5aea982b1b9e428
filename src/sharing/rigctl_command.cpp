#include "sharing/rigctl_command.h"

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

// One letter is a short name; a longer word is a long name, with or without its backslash.
const RigCommandSpec* Find(std::string_view word) {
  const bool long_form = word.size() > 1;
  if (long_form && word.front() == '\\') word.remove_prefix(1);
  for (const RigCommandSpec& spec : RigCommandTable()) {
    if (long_form ? word == spec.long_name : word.front() == spec.short_name) return &spec;
  }
  return nullptr;
}

}  // namespace

const std::vector<RigCommandSpec>& RigCommandTable() {
  static const std::vector<RigCommandSpec> kTable = {
      {RigCommand::kGetFreq, 'f', "get_freq", 0},
      {RigCommand::kSetFreq, 'F', "set_freq", 1},
      {RigCommand::kGetMode, 'm', "get_mode", 0},
      {RigCommand::kSetMode, 'M', "set_mode", 2},
      {RigCommand::kGetVfo, 'v', "get_vfo", 0},
      {RigCommand::kSetVfo, 'V', "set_vfo", 1},
      {RigCommand::kGetPtt, 't', "get_ptt", 0},
      {RigCommand::kSetPtt, 'T', "set_ptt", 1},
      {RigCommand::kGetSplitVfo, 's', "get_split_vfo", 0},
      {RigCommand::kSetSplitVfo, 'S', "set_split_vfo", 2},
      {RigCommand::kGetFunc, 'u', "get_func", 1},
      {RigCommand::kSetFunc, 'U', "set_func", 2},
      {RigCommand::kGetRit, 'j', "get_rit", 0},
      {RigCommand::kSetRit, 'J', "set_rit", 1},
      {RigCommand::kGetXit, 'z', "get_xit", 0},
      {RigCommand::kSetXit, 'Z', "set_xit", 1},
      {RigCommand::kDumpState, 0, "dump_state", 0},
      {RigCommand::kCheckVfo, 0, "chk_vfo", 0},
      {RigCommand::kGetPowerStat, 0, "get_powerstat", 0},
      // Hamlib's own lock of a client's sets (not the rig's frequency lock); rigctl 4.5 asks
      // for it before every set_mode and sets nothing unless it is answered.
      {RigCommand::kGetLockMode, 0, "get_lock_mode", 0},
      {RigCommand::kQuit, 'q', "exit", 0},
      {RigCommand::kQuit, 'Q', "exit", 0},
  };
  return kTable;
}

CommandLine ParseCommandLine(std::string_view line) {
  CommandLine parsed;
  std::vector<std::string> words = Words(line);
  if (words.empty()) return parsed;
  parsed.kind = CommandLine::Kind::kUnknown;

  std::string first = words.front();
  if (const char separator = SeparatorFor(first.front()); separator != 0) {
    parsed.separator = separator;
    first.erase(0, 1);
    if (first.empty()) return parsed;
  }
  parsed.spec = Find(first);
  if (parsed.spec == nullptr) return parsed;
  parsed.kind = CommandLine::Kind::kCommand;
  parsed.arguments.assign(words.begin() + 1, words.end());
  return parsed;
}

}  // namespace cat940
