// Reading a client's line: the short and long names, the extended-response prefixes, the
// arguments, and lines that are no command of ours.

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
    {"+M USB", Kind::kCommand, RigCommand::kSetMode, '\n', {"USB"}, false},
    {"f VFOA", Kind::kCommand, RigCommand::kGetFreq, 0, {"VFOA"}, false},
    {"S 1 VFOB x", Kind::kCommand, RigCommand::kSetSplitVfo, 0, {"1", "VFOB", "x"}, false},
    // Nothing at all.
    {"", Kind::kEmpty},
    {"   \t", Kind::kEmpty},
    // No command of ours.
    {"x", Kind::kUnknown},
    {"+", Kind::kUnknown, std::nullopt, '\n'},
    {"\\", Kind::kUnknown},
    {"\\f", Kind::kUnknown},
    {"fm", Kind::kUnknown},
    {"\\get_level AF", Kind::kUnknown},
    {"\\dump_caps", Kind::kUnknown},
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
  EXPECT_EQ(ParseCommandLine(std::string("f\0", 2)).kind, CommandLine::Kind::kUnknown);
}

}  // namespace
}  // namespace cat940
