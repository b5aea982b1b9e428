// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/rigctl_command.h"

#include "sharing/rigctl_values.h"

namespace cat940 {
namespace {

// Cuts a client's line into words at blanks and reads them left to right into commands, guided by
// the table: each entry says how many words its command takes and whether a VFO name may come
// first. A parsed command points at its table entry, which lasts as long as the program. Arguments
// are not checked for meaning here; too few of them simply leave the argument list short.
bool Blank(char ch) { return ch == ' ' || ch == '\t' || ch == '\r'; }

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

const RigCommandSpec* FindLong(std::string_view name) {
  for (const RigCommandSpec& spec : RigCommandTable()) {
    if (name == spec.long_name) return &spec;
  }
  return nullptr;
}

const RigCommandSpec* FindShort(char letter) {
  for (const RigCommandSpec& spec : RigCommandTable()) {
    if (spec.short_name != 0 && letter == spec.short_name) return &spec;
  }
  return nullptr;
}

// A line read from left to right as rigctld reads its stream: a command is one character, or a
// backslash and a long name that runs to the next blank, so that one-letter commands may follow
// each other without a blank ("fmv"); a command's VFO and arguments are the words after it.
class LineReader {
 public:
  explicit LineReader(std::string_view line) : line_(line) {}

  bool AtEnd() const { return at_ == line_.size(); }
  bool AtBlank() const { return !AtEnd() && Blank(line_[at_]); }
  void SkipBlanks() {
    while (AtBlank()) ++at_;
  }

  char TakePrefix() {
    const char separator = AtEnd() ? 0 : SeparatorFor(line_[at_]);
    if (separator != 0) ++at_;
    return separator;
  }

  // The command the next characters name, past its name; nothing when they name none (the line
  // ends there). A long name may also stand without its backslash, as a word of its own.
  const RigCommandSpec* TakeName() {
    if (AtEnd()) return nullptr;
    const bool word_start = at_ == 0 || Blank(line_[at_ - 1]) || SeparatorFor(line_[at_ - 1]);
    const std::size_t start = at_;
    if (line_[at_] == '\\') {
      ++at_;
      return FindLong(TakeWord());
    }
    if (word_start) {
      if (const RigCommandSpec* spec = FindLong(TakeWord()); spec != nullptr) return spec;
      at_ = start;
    }
    const RigCommandSpec* spec = FindShort(line_[at_]);
    if (spec != nullptr) ++at_;
    return spec;
  }

  // The next word, if one follows after blanks, without taking it.
  std::optional<std::string_view> PeekWord() {
    const std::size_t start = at_;
    SkipBlanks();
    const std::string_view word = TakeWord();
    at_ = start;
    if (word.empty()) return std::nullopt;
    return word;
  }

  std::string_view TakeWordAfterBlanks() {
    SkipBlanks();
    return TakeWord();
  }

 private:
  std::string_view TakeWord() {
    const std::size_t start = at_;
    while (!AtEnd() && !Blank(line_[at_])) ++at_;
    return line_.substr(start, at_ - start);
  }

  std::string_view line_;
  std::size_t at_ = 0;
};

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
  LineReader reader(line);
  for (reader.SkipBlanks(); !reader.AtEnd(); reader.SkipBlanks()) {
    CommandLine& parsed = commands.emplace_back();
    parsed.kind = CommandLine::Kind::kUnknown;
    parsed.separator = reader.TakePrefix();
    parsed.spec = reader.TakeName();
    if (parsed.spec == nullptr) break;
    parsed.kind = CommandLine::Kind::kCommand;
    const bool takes_words = parsed.spec->takes_vfo || parsed.spec->arguments > 0;
    if (!takes_words || reader.AtEnd()) continue;
    // rigctld takes the character after the name for the blank before the first word, whatever
    // it is ("F14074000" sets 4 074 000 Hz there): an argument run into its command's name is
    // refused as missing, and the rest of the line with it.
    if (!reader.AtBlank()) {
      if (parsed.spec->arguments == 0) continue;  // the next command follows at once ("fm")
      break;
    }
    if (std::optional<std::string_view> word = reader.PeekWord();
        parsed.spec->takes_vfo && word && IsVfoName(*word)) {
      parsed.vfo = std::string(reader.TakeWordAfterBlanks());
    }
    for (int n = 0; n < parsed.spec->arguments && reader.PeekWord(); ++n) {
      parsed.arguments.emplace_back(reader.TakeWordAfterBlanks());
    }
  }
  return commands;
}

CommandLine ParseCommandLine(std::string_view line) {
  std::vector<CommandLine> commands = ParseLine(line);
  return commands.empty() ? CommandLine{} : std::move(commands.front());
}

}  // namespace cat940
