// SPDX-License-Identifier: GPL-3.0-or-later
// Where the terminal's cursor stands while the panel waits on the operator, in both programs
// through the real dispatch: right behind each prompt's question, where its answer goes (shown
// only for a typed line), and back on the frequency field's first digit once a key's work is
// done, so that a screen reader or a braille display that follows the cursor finds the question.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/formats.h"
#include "platform/keyboard.h"
#include "support/case_names.h"
#include "tuning/keyed_panel.h"

namespace cat940::testing {
namespace {

const std::string kEnter = "\r";
const std::string kEsc = "\x1b";

// cat940's rig: VFO A in use at 7 050.00 kHz in LSB. The demo's canned VFO A: 3 762.50 kHz.
const StatusReply kLiveRig = StatusReply().Frequency(7'050'000).Mode(1);

struct CursorCase {
  const char* name;
  std::vector<std::string> keys;
  int row;
  int column;
  const char* before;  // what the screen reads right before the cursor
  bool shown = false;  // a typed line's cursor; every other stays hidden
  int after_ms = 50;   // when the screen is looked at after the last key
};

const CursorCase kCases[] = {
    {"FrequencyVfo", {"F"}, 14, 47, "Which VFO (A/B)? "},
    {"FrequencyTyped", {"F", "A", "1", "4"}, 16, 42, "Freq. in Mhz.? 14", true},
    {"FrequencyMode", {"F", "A", "1", "4", kEnter}, 16, 46, "Which(1-6)? "},
    {"Mode", {"M"}, 16, 46, "Which(1-6)? "},
    {"ModeAfterAWrongKey", {"M", "9"}, 16, 46, "Which(1-6)? "},
    {"MemoryWriteChoice", {ExtendedKey(67)}, 16, 37, "(C/N) ?"},
    {"MemoryWriteBank", {ExtendedKey(67), "C"}, 15, 39, "Memory BANK (1-4)? "},
    {"MemoryWriteChannel", {ExtendedKey(67), "C", "2"}, 15, 67, "Memory CHANNEL (0-9)? "},
    {"MemoryWriteNewBank", {ExtendedKey(67), "N"}, 14, 39, "Memory BANK (1-4)? "},
    {"MemoryWriteNewFrequency",
     {ExtendedKey(67), "N", "1", "2"},
     15, 39, "Freq. in Mhz? ", true},
    {"MemoryWriteNewMode",
     {ExtendedKey(67), "N", "1", "2", "7", ".", "1", kEnter},
     16, 70, "- WHICH (1-6)? "},
    {"SlopeSide", {ExtendedKey(60)}, 16, 56, "Adjust the LOW or HIGH SLOPE (H/L)? "},
    {"AntennaTuner", {"A"}, 16, 51, "USE \"A\" TO TERMINATE!", false, 500},
    {"BackOnTheFieldAfterEsc", {"F", kEsc}, 5, 29, "Frequency   "},
    {"BackOnTheFieldAfterTheModeMenu", {"M", "2"}, 5, 29, "Frequency   "},
};

class PromptCursor : public ::testing::TestWithParam<CursorCase> {};

TEST_P(PromptCursor, StandsWhereTheAnswerGoes) {
  const CursorCase& c = GetParam();
  for (Program program : {Program::kLive, Program::kDemo}) {
    SCOPED_TRACE(program == Program::kLive ? "cat940" : "cat940demo");
    KeyedPanel r(program, kLiveRig);
    for (const std::string& key : c.keys) r.Type(key);
    const CellGrid& seen = r.presenter.pictures[r.at_ms + c.after_ms];
    r.Run(c.after_ms + 100);

    const int width = static_cast<int>(std::string(c.before).size());
    EXPECT_EQ(seen.Text(c.row, c.column - width, width), c.before);
    EXPECT_TRUE(seen.CursorPlaced());
    EXPECT_EQ(seen.CursorRow(), c.row);
    EXPECT_EQ(seen.CursorColumn(), c.column);
    EXPECT_EQ(seen.CursorShown(), c.shown);
  }
}

INSTANTIATE_TEST_SUITE_P(Prompts, PromptCursor, ::testing::ValuesIn(kCases), CaseName{});

// The VBT works in CW: cat940's rig is in CW, the demo is put there first.
TEST(PromptCursor, StandsAtTheVbtPercentage) {
  for (Program program : {Program::kLive, Program::kDemo}) {
    SCOPED_TRACE(program == Program::kLive ? "cat940" : "cat940demo");
    KeyedPanel r(program, StatusReply().Frequency(7'050'000).Mode(3));
    if (program == Program::kDemo) {
      r.Type("M");
      r.Type("3");
    }
    r.Type(ExtendedKey(62));
    r.TypeText("5");
    const CellGrid& seen = r.PictureAfterLastKey();
    r.Run(200);
    EXPECT_EQ(seen.Text(16, 50, 13), "(1-100%) ? 5 ");
    EXPECT_TRUE(seen.CursorShown());
    EXPECT_EQ(seen.CursorRow(), 16);
    EXPECT_EQ(seen.CursorColumn(), 62);
  }
}

// A step moves the field's first digit when the megahertz gain a digit; the cursor follows it.
TEST(PromptCursor, FollowsTheFieldsFirstDigitAfterAStep) {
  KeyedPanel r(Program::kLive, StatusReply().Frequency(9'999'500).Mode(2));
  EXPECT_EQ(r.Text(5, 27, 10), "  9.999.50");
  EXPECT_EQ(r.p.screen.CursorColumn(), 29);
  r.fake.At(r.at_ms + 150,
            [&r] { r.fake.standing_reply = StatusReply().Frequency(10'000'500).Mode(2); });
  r.Type("+");
  r.Run(2000);
  EXPECT_EQ(r.Text(5, 27, 10), " 10.000.50");
  EXPECT_EQ(r.p.screen.CursorRow(), 5);
  EXPECT_EQ(r.p.screen.CursorColumn(), 28);
  EXPECT_FALSE(r.p.screen.CursorShown());
}

}  // namespace
}  // namespace cat940::testing
