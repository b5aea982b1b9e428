// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a client's line: the short and long names, the extended-response prefixes, the VFO
// and the arguments, several commands on one line (one-letter commands run together too), and
// what is no command of ours.

#include "sharing/rigctl_command.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace cat940 {
namespace {

using Kind = CommandLine::Kind;

struct ParseCase {
  const char* line;
  Kind kind;
  std::optional<RigCommand> command = std::nullopt;
  char separator = 0;
  std::vector<std::string> arguments = {};
  bool complete = true;
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << "'" << c.line << "'"; }

class ParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTest, Reads) {
  const ParseCase& c = GetParam();
  const CommandLine parsed = ParseCommandLine(c.line);
  ASSERT_EQ(parsed.kind, c.kind);
  EXPECT_EQ(parsed.separator, c.separator);
  if (c.kind != Kind::kCommand) return;
  EXPECT_EQ(parsed.spec->command, *c.command);
  EXPECT_EQ(parsed.arguments, c.arguments);
  EXPECT_EQ(parsed.arguments_complete(), c.complete);
}

const ParseCase kCases[] = {
    // Short and long names of every command served.
    {"f", Kind::kCommand, RigCommand::kGetFreq},
    {"\\get_freq", Kind::kCommand, RigCommand::kGetFreq},
    {"get_freq", Kind::kCommand, RigCommand::kGetFreq},
    {"F 14250000", Kind::kCommand, RigCommand::kSetFreq, 0, {"14250000"}},
    {"\\set_freq 14250000.000000", Kind::kCommand, RigCommand::kSetFreq, 0, {"14250000.000000"}},
    {"set_freq 14250000", Kind::kCommand, RigCommand::kSetFreq, 0, {"14250000"}},
    {"m", Kind::kCommand, RigCommand::kGetMode},
    {"\\get_mode", Kind::kCommand, RigCommand::kGetMode},
    {"M USB 0", Kind::kCommand, RigCommand::kSetMode, 0, {"USB", "0"}},
    {"\\set_mode LSB 2400", Kind::kCommand, RigCommand::kSetMode, 0, {"LSB", "2400"}},
    {"v", Kind::kCommand, RigCommand::kGetVfo},
    {"\\get_vfo", Kind::kCommand, RigCommand::kGetVfo},
    {"V VFOA", Kind::kCommand, RigCommand::kSetVfo, 0, {"VFOA"}},
    {"\\set_vfo MEM", Kind::kCommand, RigCommand::kSetVfo, 0, {"MEM"}},
    {"t", Kind::kCommand, RigCommand::kGetPtt},
    {"\\get_ptt", Kind::kCommand, RigCommand::kGetPtt},
    {"T 1", Kind::kCommand, RigCommand::kSetPtt, 0, {"1"}},
    {"\\set_ptt 0", Kind::kCommand, RigCommand::kSetPtt, 0, {"0"}},
    {"s", Kind::kCommand, RigCommand::kGetSplitVfo},
    {"\\get_split_vfo", Kind::kCommand, RigCommand::kGetSplitVfo},
    {"S 1 VFOB", Kind::kCommand, RigCommand::kSetSplitVfo, 0, {"1", "VFOB"}},
    {"\\set_split_vfo 0 VFOA", Kind::kCommand, RigCommand::kSetSplitVfo, 0, {"0", "VFOA"}},
    {"u RIT", Kind::kCommand, RigCommand::kGetFunc, 0, {"RIT"}},
    {"\\get_func LOCK", Kind::kCommand, RigCommand::kGetFunc, 0, {"LOCK"}},
    {"U XIT 1", Kind::kCommand, RigCommand::kSetFunc, 0, {"XIT", "1"}},
    {"\\set_func RIT 0", Kind::kCommand, RigCommand::kSetFunc, 0, {"RIT", "0"}},
    {"j", Kind::kCommand, RigCommand::kGetRit},
    {"\\get_rit", Kind::kCommand, RigCommand::kGetRit},
    {"J 50", Kind::kCommand, RigCommand::kSetRit, 0, {"50"}},
    {"\\set_rit -120", Kind::kCommand, RigCommand::kSetRit, 0, {"-120"}},
    {"z", Kind::kCommand, RigCommand::kGetXit},
    {"\\get_xit", Kind::kCommand, RigCommand::kGetXit},
    {"Z 50", Kind::kCommand, RigCommand::kSetXit, 0, {"50"}},
    {"\\set_xit 0", Kind::kCommand, RigCommand::kSetXit, 0, {"0"}},
    {"\\dump_state", Kind::kCommand, RigCommand::kDumpState},
    {"\\chk_vfo", Kind::kCommand, RigCommand::kCheckVfo},
    {"\\get_powerstat", Kind::kCommand, RigCommand::kGetPowerStat},
    {"\\get_lock_mode", Kind::kCommand, RigCommand::kGetLockMode},
    {"q", Kind::kCommand, RigCommand::kQuit},
    {"Q", Kind::kCommand, RigCommand::kQuit},
    {"exit", Kind::kCommand, RigCommand::kQuit},
    {"\\exit", Kind::kCommand, RigCommand::kQuit},
    // The extended-response prefixes.
    {"+f", Kind::kCommand, RigCommand::kGetFreq, '\n'},
    {"+\\get_freq", Kind::kCommand, RigCommand::kGetFreq, '\n'},
    {";f", Kind::kCommand, RigCommand::kGetFreq, ';'},
    {"|\\get_mode", Kind::kCommand, RigCommand::kGetMode, '|'},
    {",M USB 0", Kind::kCommand, RigCommand::kSetMode, ',', {"USB", "0"}},
    {"+F 7050000", Kind::kCommand, RigCommand::kSetFreq, '\n', {"7050000"}},
    // Blanks, tabs and a carriage return left over are not part of any word.
    {"  M\tCW   0 \r", Kind::kCommand, RigCommand::kSetMode, 0, {"CW", "0"}},
    // Arguments missing or too many.
    {"F", Kind::kCommand, RigCommand::kSetFreq, 0, {}, false},
    {"F14074000", Kind::kCommand, RigCommand::kSetFreq, 0, {}, false},
    {"u\tRIT", Kind::kCommand, RigCommand::kGetFunc, 0, {"RIT"}},
    {"+M USB", Kind::kCommand, RigCommand::kSetMode, '\n', {"USB"}, false},
    {"S 1", Kind::kCommand, RigCommand::kSetSplitVfo, 0, {"1"}, false},
    // The commands new to clients that poll both VFOs and split.
    {"i", Kind::kCommand, RigCommand::kGetSplitFreq},
    {"I 7070000", Kind::kCommand, RigCommand::kSetSplitFreq, 0, {"7070000"}},
    {"x", Kind::kCommand, RigCommand::kGetSplitMode},
    {"\\set_split_mode USB 0", Kind::kCommand, RigCommand::kSetSplitMode, 0, {"USB", "0"}},
    {"\\get_vfo_info VFOB", Kind::kCommand, RigCommand::kGetVfoInfo, 0, {"VFOB"}},
    {"\\get_rig_info", Kind::kCommand, RigCommand::kGetRigInfo},
    {"\\get_modes", Kind::kCommand, RigCommand::kGetModes},
    {"\\get_vfo_list", Kind::kCommand, RigCommand::kGetVfoList},
    {"\\dump_caps", Kind::kCommand, RigCommand::kDumpCaps},
    {"1", Kind::kCommand, RigCommand::kDumpCaps},
    {"V ?", Kind::kCommand, RigCommand::kSetVfo, 0, {"?"}},
    // Nothing at all.
    {"", Kind::kEmpty},
    {"   \t", Kind::kEmpty},
    // No command of ours.
    {"y", Kind::kUnknown},
    {"+", Kind::kUnknown, std::nullopt, '\n'},
    {"\\", Kind::kUnknown},
    {"\\f", Kind::kUnknown},
    {"\\get_freqm", Kind::kUnknown},
    {"\\get_level AF", Kind::kUnknown},
    {"\\power2mW", Kind::kUnknown},
    {"GET_FREQ", Kind::kUnknown},
    {"?", Kind::kUnknown},
    {"#f", Kind::kUnknown},
    {"*f", Kind::kUnknown},
    {"\xff\xfe", Kind::kUnknown},
};

INSTANTIATE_TEST_SUITE_P(Lines, ParseTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                           return cat940::testing::TextName(info.param.line);
                         });

TEST(ParseCommandLine, ANulByteIsNoCommand) {
  const std::vector<CommandLine> commands = ParseLine(std::string("f\0m", 3));
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].spec->command, RigCommand::kGetFreq);
  EXPECT_EQ(commands[1].kind, CommandLine::Kind::kUnknown);
  // Nor is a NUL alone a command of the table's that have no short name (\dump_state).
  EXPECT_EQ(ParseCommandLine(std::string("\0", 1)).kind, CommandLine::Kind::kUnknown);
}

// Several commands on one line, as rigctld reads them: a command is one character or a
// backslash and a long name up to the next blank; it takes its VFO, if the next word names one,
// and as many words as it has arguments; then the next command begins, right after a one-letter
// command without arguments ("fmv") or after the blanks.
struct LineCase {
  const char* name;
  const char* line;
  const char* commands;  // each command as long_name[vfo](arguments), joined by blanks
};

std::string Describe(const std::vector<CommandLine>& commands) {
  std::string text;
  for (const CommandLine& c : commands) {
    if (!text.empty()) text += ' ';
    if (c.separator != 0) text += c.separator == '\n' ? '+' : c.separator;
    if (c.kind != Kind::kCommand) {
      text += c.kind == Kind::kEmpty ? "empty" : "unknown";
      continue;
    }
    text += std::string(c.spec->long_name);
    if (c.vfo) text += "[" + *c.vfo + "]";
    std::string arguments;
    for (const std::string& a : c.arguments) arguments += (arguments.empty() ? "" : ",") + a;
    if (!arguments.empty()) text += "(" + arguments + ")";
  }
  return text;
}

class LineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineTest, SplitsIntoCommands) {
  EXPECT_EQ(Describe(ParseLine(GetParam().line)), GetParam().commands);
}

const LineCase kLines[] = {
    // CQRLOG's poll, and commands without prefixes.
    {"CqrlogPoll", "+f +m +v", "+get_freq +get_mode +get_vfo"},
    {"TwoGets", "f m", "get_freq get_mode"},
    {"SetThenGet", "M USB 0 f", "set_mode(USB,0) get_freq"},
    // The VFO as rigctld --vfo and Hamlib's NET rigctl send it.
    {"GetFreqOfA", "f VFOA", "get_freq[VFOA]"},
    {"SetFreqOfB", "F VFOB 7060000.000000", "set_freq[VFOB](7060000.000000)"},
    {"PttOfA", "t VFOA", "get_ptt[VFOA]"},
    {"ModeOfCurrent", "m currVFO", "get_mode[currVFO]"},
    {"Aliases", "f Main f Sub", "get_freq[Main] get_freq[Sub]"},
    {"SplitWithItsVfo", "S VFOA 1 VFOB", "set_split_vfo[VFOA](1,VFOB)"},
    {"SplitAsWsjtxSendsIt", "S 1 VFOB I 7074000", "set_split_vfo(1,VFOB) set_split_freq(7074000)"},
    // A command that takes no VFO leaves a VFO name to its arguments, or the next command:
    // after "v", "VFOA" is V with the argument run into it (rigctld answers "RPRT -1" too).
    {"SetVfoNamesItsArgument", "V VFOB", "set_vfo(VFOB)"},
    {"GetVfoTakesNone", "v VFOA", "get_vfo set_vfo"},
    {"VfoInfo", ";\\get_vfo_info VFOA", ";get_vfo_info(VFOA)"},
    // Log4OM's first line.
    {"ListVfos", ";V ?", ";set_vfo(?)"},
    // A word that is no command ends the line: its arguments cannot be told from commands.
    {"UnknownEndsTheLine", "f \\get_level AF m", "get_freq unknown"},
    {"LongNameRunsToTheBlank", "\\get_freq\\get_mode", "unknown"},
    // One-letter commands run together: CQRLOG 2.5.2's poll, and others.
    {"CqrlogPollRunTogether", "fmv", "get_freq get_mode get_vfo"},
    {"FreqMode", "fm", "get_freq get_mode"},
    {"VfoFreq", "vf", "get_vfo get_freq"},
    {"PrefixOnTheFirstOnly", "+fmv", "+get_freq get_mode get_vfo"},
    {"PrefixInsideTheRun", "f;m|v", "get_freq ;get_mode |get_vfo"},
    {"EachPrefixed", "+f+m+v", "+get_freq +get_mode +get_vfo"},
    {"RunThenSet", "fmF 14074000 f", "get_freq get_mode set_freq(14074000) get_freq"},
    {"SetThenRun", "M CW 0 fm", "set_mode(CW,0) get_freq get_mode"},
    {"LongThenRun", "\\get_freq fm", "get_freq get_freq get_mode"},
    {"BlanksAndTabs", "f m\tv", "get_freq get_mode get_vfo"},
    {"QuitInTheRun", "fq", "get_freq exit"},
    {"VfoAfterTheRun", "fm VFOB", "get_freq get_mode[VFOB]"},
    {"TheLongNameOnlyAsAWord", "fexit", "get_freq unknown"},
    // An argument is a whole word (rigctld reads "7074000f" as one too), and runs into its
    // command's name only as rigctld would misread it: refused, the rest of the line with it.
    {"ArgumentIsAWord", "F 7074000f", "set_freq(7074000f)"},
    {"ArgumentRunIntoTheName", "F14074000 f", "set_freq"},
    {"VfoRunIntoTheName", "fVFOB", "get_freq set_vfo"},
    {"UnknownLetterEndsTheLine", "fyv", "get_freq unknown"},
    {"MissingArgumentsAtTheEnd", "f M USB", "get_freq set_mode(USB)"},
    {"PrefixAlone", "f +", "get_freq +unknown"},
    {"Empty", "  \t ", ""},
};

INSTANTIATE_TEST_SUITE_P(Lines, LineTest, ::testing::ValuesIn(kLines),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cat940
