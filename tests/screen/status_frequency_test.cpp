// SPDX-License-Identifier: GPL-3.0-or-later
// FormatFrequency and ShowMode: the frequency text, the mode tag and the mode column.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel/operations.h"
#include "screen/screen_fixture.h"
#include "screen/status_display.h"

namespace cat940 {
namespace {

using testing::ScreenFixture;

// The digits count tens of hertz and the offset is in hertz. For "0376250" and 1230 that is
// 3762500 + 1230 = 3763730 Hz, shown as "  3.763.73". Only the demo adds the offset, for RIT while
// receiving and for XIT while transmitting. Below 1 MHz the text has nine characters, not ten.
TEST(FormatFrequencyTest, TextByProgramAndOffsetState) {
  struct Case {
    const char* name;
    Program program;
    std::string digits;
    bool rit, xit, transmit;
    long long offset;
    std::string text;
  };
  constexpr Program live = Program::kLive, demo = Program::kDemo;
  const std::vector<Case> cases = {
      {"14 MHz", live, "1420000", false, false, false, 0, " 14.200.00"},
      {"3.7 MHz", live, "0376250", false, false, false, 0, "  3.762.50"},
      {"below 1 MHz", live, "0050000", false, false, false, 0, "   500.00"},
      {"live ignores the offset", live, "0376250", true, false, false, 1230, "  3.762.50"},
      {"demo RIT receiving", demo, "0376250", true, false, false, 1230, "  3.763.73"},
      {"demo RIT transmitting", demo, "0376250", true, false, true, 1230, "  3.762.50"},
      {"demo XIT transmitting", demo, "0376250", false, true, true, 1230, "  3.763.73"},
      {"demo XIT receiving", demo, "0376250", false, true, false, 1230, "  3.762.50"},
      {"demo negative offset", demo, "0376250", true, false, false, -1230, "  3.761.27"},
      {"demo offset across a megahertz", demo, "0999950", true, false, false, 1230,
       " 10.000.73"},
      {"demo offset below 1 MHz", demo, "0099950", true, false, false, 1230, "  1.000.73"},
      {"garbled digits read as 0", live, "03X6250", false, false, false, 0, "  3.062.50"},
      {"short text", live, "37", false, false, false, 0, "   000.37"},
      {"empty", live, "", false, false, false, 0, "   000.00"},
      {"only seven digits count", live, "037625099", false, false, false, 0, "  3.762.50"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenFixture f(c.program);
    Panel& p = f.panel;
    p.FreqDigits = c.digits;
    p.RitOn = c.rit;
    p.XitOn = c.xit;
    p.TransmitOn = c.transmit;
    p.OffsetValue = c.offset;
    FormatFrequency(p);
    EXPECT_EQ(p.FreqText, c.text);
    // The offset goes into the text only. If it were added to the digits, every further call would
    // shift the frequency again.
    EXPECT_EQ(p.FreqDigits, c.digits);
  }
}

TEST(FormatFrequencyTest, PrintEndingAtKeepsTheColumnBeforeAShortText) {
  ScreenFixture f;
  Panel& p = f.panel;
  // The 17 marks fill columns 20 to 36. The nine-character text ends at column 36 and so starts at
  // 28, which leaves the mark at 27 standing; the blank at 37 shows that nothing ran past the end
  // column.
  Print(p, kFrequencyFieldRow, 20, "#################");
  p.FreqDigits = "0050000";
  FormatFrequency(p);
  PrintEndingAt(p, kFrequencyFieldRow, kFrequencyFieldEndColumn, p.FreqText);
  EXPECT_EQ(p.screen.Text(kFrequencyFieldRow, 27, 10), "#   500.00");
  EXPECT_EQ(p.screen.Text(kFrequencyFieldRow, 37, 1), " ");
}

struct ShowModeTest : ::testing::Test {
  ScreenFixture f;
  Panel& p = f.panel;
};

TEST_F(ShowModeTest, ModeColumnAndTag) {
  struct Case {
    int mode;
    const char* tag;
    int row;
    const char* name;
  };
  // The column lists AM (code 5) above FM (code 4).
  const std::vector<Case> cases = {
      {1, " LS", 7, "LSB"}, {2, " US", 8, "USB"}, {3, " CW", 9, "CW"},
      {4, " FM", 11, "FM"}, {5, " AM", 10, "AM"}, {6, " FS", 12, "FSK"},
  };
  // Marks in all six rows make the blanks count: a row that ShowMode passed over would still show
  // them.
  for (int row = 7; row <= 12; ++row) Print(p, row, 23, "###");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    p.ModeCode = c.mode;
    ShowMode(p);
    EXPECT_EQ(p.ModeTag, c.tag);
    // Every row is checked after every change, so the name of the previous mode must be gone. Each
    // is compared over the length of its own name, so a third column behind a two-letter name is
    // not tested.
    for (const Case& other : cases) {
      const std::string name = other.name;
      const std::string shown = other.row == c.row ? name : std::string(name.size(), ' ');
      EXPECT_EQ(p.screen.Text(other.row, 23, static_cast<int>(name.size())), shown) << other.name;
    }
  }
}

TEST_F(ShowModeTest, CodeOutsideTheTableKeepsTheTagAndBlanksTheColumn) {
  for (int code : {0, 7, 9}) {
    SCOPED_TRACE(code);
    // Mode 3 is shown again before each code, so there is always a "CW" on row 9 to blank and a
    // tag to keep.
    p.ModeCode = 3;
    ShowMode(p);
    p.ModeCode = code;
    ShowMode(p);
    EXPECT_EQ(p.ModeTag, " CW");
    EXPECT_EQ(p.screen.Text(9, 23, 3), "   ");
  }
}

// The tag needs a startup count of 3, no memory function and no memory scan; the other cases each
// break one of these and must leave the marks alone.
TEST_F(ShowModeTest, TagUnderTheFrequencyOnlyInTheMainLoopOutsideMemory) {
  struct Case {
    int startup_passes;
    bool memory;
    bool memory_scan;
    const char* shown;
  };
  const std::vector<Case> cases = {
      {3, false, false, " US"}, {2, false, false, "###"},
      {3, true, false, "###"},  {3, false, true, "###"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.startup_passes) + (c.memory ? " memory" : "") +
                 (c.memory_scan ? " scanning" : ""));
    ScreenFixture fresh;
    Panel& q = fresh.panel;
    Print(q, 5, 66, "###");
    q.StartupPasses = c.startup_passes;
    q.MemoryModeOn = c.memory;
    q.MemScanOn = c.memory_scan;
    // Set in every case because ShowMode must clear it even when it does not write the tag.
    q.SkipVfoBoxUpdate = true;
    q.ModeCode = 2;
    ShowMode(q);
    EXPECT_EQ(q.screen.Text(5, 66, 3), c.shown);
    EXPECT_FALSE(q.SkipVfoBoxUpdate);
  }
}

// ShowMode picks no colour itself, so callers must set the one they want before the call.
TEST_F(ShowModeTest, WritesInTheColourInForce) {
  SetColour(p, 14);
  p.ModeCode = 6;
  ShowMode(p);
  EXPECT_EQ(p.screen.At(12, 23).foreground, 14);
  EXPECT_EQ(p.screen.At(7, 23).foreground, 14);  // the blanks too
}

}  // namespace
}  // namespace cat940
