// SPDX-License-Identifier: GPL-3.0-or-later
// Ctrl-G, for the terminals where a screen reader keeps a lone Esc for itself, in both programs
// through the real dispatch: at every kind of prompt it does exactly what Esc does there (the
// same screen, the same commands), and in the main loop it does nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/formats.h"
#include "platform/keyboard.h"
#include "support/case_names.h"
#include "tuning/keyed_panel.h"

namespace cat940::testing {
namespace {

const std::string kEsc = "\x1b";
const std::string kCtrlG = "\x07";
const std::string kEnter = "\r";

struct AbortCase {
  const char* name;
  std::vector<std::string> before;  // the keys up to the prompt
  std::vector<std::string> after;   // the keys after Esc or Ctrl-G
};

const AbortCase kCases[] = {
    {"FrequencyVfo", {"F"}, {}},
    {"FrequencyTypedLineIsErased", {"F", "B", "1", "4"}, {"7", ".", "1", kEnter}},
    {"ModeMenu", {"M"}, {}},
    {"MemoryWriteChoice", {ExtendedKey(67)}, {}},
    {"MemoryWriteChannel", {ExtendedKey(67), "C", "2"}, {}},
    {"SlopeSide", {ExtendedKey(60)}, {}},
    {"MainLoop", {}, {"+"}},
};

struct Outcome {
  std::vector<std::string> rows;
  std::vector<std::string> commands;
  int beeps;
};

Outcome RunWith(Program program, const AbortCase& c, const std::string& abort_key) {
  KeyedPanel r(program, StatusReply().Frequency(7'050'000).Mode(1));
  for (const std::string& key : c.before) r.Type(key);
  r.Type(abort_key);
  for (const std::string& key : c.after) r.Type(key);
  r.Run(1500);
  Outcome outcome{{}, r.Commands(), r.bell.beeps};
  for (int row = 1; row <= CellGrid::kRows; ++row) outcome.rows.push_back(r.p.screen.RowText(row));
  return outcome;
}

class CtrlG : public ::testing::TestWithParam<AbortCase> {};

TEST_P(CtrlG, DoesWhatEscDoes) {
  for (Program program : {Program::kLive, Program::kDemo}) {
    SCOPED_TRACE(program == Program::kLive ? "cat940" : "cat940demo");
    const Outcome esc = RunWith(program, GetParam(), kEsc);
    const Outcome ctrl_g = RunWith(program, GetParam(), kCtrlG);
    EXPECT_EQ(ctrl_g.rows, esc.rows);
    EXPECT_EQ(ctrl_g.commands, esc.commands);
    EXPECT_EQ(ctrl_g.beeps, esc.beeps);
  }
}

INSTANTIATE_TEST_SUITE_P(Prompts, CtrlG, ::testing::ValuesIn(kCases), CaseName{});

// The typed line erased by Ctrl-G takes what is typed after it as the whole entry.
TEST(CtrlG, ErasesATypedLine) {
  KeyedPanel r(Program::kLive, StatusReply().Frequency(7'050'000).Mode(1));
  r.TypeText("FB14");
  r.Type(kCtrlG);
  const CellGrid& erased = r.PictureAfterLastKey();
  r.TypeText("7.1\r");
  r.Run();
  EXPECT_EQ(erased.Text(16, 25, 20), "Freq. in Mhz.?      ");
  EXPECT_EQ(r.Commands(), std::vector<std::string>{"FB00007100000;"});
}

}  // namespace
}  // namespace cat940::testing
