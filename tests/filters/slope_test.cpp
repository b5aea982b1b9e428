// SPDX-License-Identifier: GPL-3.0-or-later
// F2, the low and high slopes, in both programs: the mode check, the warning and full picture,
// the side question with its wrong keys, Esc and time-out, each half remembered on its own, the
// retry text of the slope prompts, and the notices.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filters/filter_keys.h"
#include "filter_fixture.h"
#include "support/unbound_keys.h"

namespace cat940::testing {
namespace {

// Drives F2 through the key dispatch and then looks back at the pictures, the commands and the
// panel fields it left. Answers are queued before Press, because the handler runs the whole
// dialogue inside that call while virtual time passes. A completed dialogue sends one SL or SH
// command, remembers both halves and puts the VFO box back. A dialogue that is left early or
// refused sends nothing.
constexpr std::string_view kSideQuestion = "Adjust the LOW or HIGH SLOPE (H/L)? ";
constexpr std::string_view kLowPrompt = "What percentage of LOW SLOPE tuning do you wish (1-100%) ? ";
constexpr std::string_view kHighPrompt =
    "What percentage of HIGH SLOPE tuning do you wish (1-100%) ? ";
constexpr std::string_view kWarning =
    "If the SLOPE control has been operated manually, the display may not be correct.";
constexpr std::string_view kSlopeNotice =
    "The SLOPE TUNE CONTROL is locked. Use ^C to return to normal operation.";
// 18 blanks, 12 characters and 34 blanks make 64 cells, enough to cover the low prompt of 59
// characters or the high one of 60.
const std::string kRetry = Blanks(18) + "TRY AGAIN!!!" + Blanks(34);

// The shared rig is in USB, where F2 is allowed. Tests that need another mode or several runs
// build their own, so that the clock starts at 0 each time.
class Slope : public ::testing::TestWithParam<Program> {
 protected:
  FilterRig rig{GetParam(), kUsb};
};

// Both halves grow outwards from the centre line in column 61. Row5(2, 8) is six blanks, blocks in
// columns 59 and 60, the line and eight blocks. Both counts must lie between 0 and 8, because a
// negative number of blanks would turn into a huge string length.
std::string Row5(int low, int high) {
  return Blanks(8 - low) + Shades(low) + kCentre + Shades(high) + Blanks(8 - high);
}

TEST_P(Slope, OutsideSideBandOnlyTheModeMessage) {
  for (int mode : {kCw, kFm, kAm, kFsk}) {
    FilterRig r(GetParam(), mode);
    const std::string box = BoxInside(r.p.screen);
    r.Press(kF2);
    // The handler returns at 1500 ms, so 1499 is the last moment at which the message must still
    // be up.
    const CellGrid& shown = r.history.At(1499);
    EXPECT_EQ(TextOf(shown, 15, 10, 58), "Slope tuning is only available during Side Band operation!");
    EXPECT_TRUE(AllInColour(shown, 15, 10, 67, 15));
    EXPECT_EQ(BoxInside(shown), box);
    EXPECT_EQ(r.Now(), 1500);
    for (int row = 14; row <= 16; ++row) EXPECT_EQ(r.p.screen.RowText(row), Blanks(80)) << row;
    EXPECT_TRUE(r.Commands().empty());
  }
}

TEST_P(Slope, LowTwentyFiveThenHighHundred) {
  const std::string box = BoxInside(rig.p.screen);
  rig.keyboard.TypeAt(300, "L");
  rig.TypeLineAt(600, "25");
  rig.Press(kF2);

  const CellGrid& side = rig.history.At(200);
  EXPECT_EQ(side.RowText(14), kWarning);
  EXPECT_TRUE(AllInColour(side, 14, 1, 80, 13));
  EXPECT_EQ(TextOf(side, 4, 53, 17), "SLOPE   " + kCentre + Blanks(8));
  EXPECT_TRUE(AllInColour(side, 4, 53, 61, 15));
  EXPECT_EQ(TextOf(side, 5, 53, 17), Row5(8, 8));
  // Colour 7 marks halves that are only shown. Colour 15 is for the heading, the centre line and,
  // later, the half just set.
  EXPECT_TRUE(AllInColour(side, 5, 53, 60, 7));
  EXPECT_EQ(ColourOf(side, 5, 61), 15);
  EXPECT_TRUE(AllInColour(side, 5, 62, 69, 7));
  EXPECT_EQ(TextOf(side, 16, 20, 36), kSideQuestion);
  EXPECT_EQ(TextOf(side, 19, 21, 8), "SLOPE T.");
  EXPECT_EQ(ColourOf(side, 19, 21), 15);

  EXPECT_EQ(TextOf(rig.history.At(500), 16, 10, 59), kLowPrompt);

  // 25 % gives 31 * 75 / 100 = 23.25, cut to 23, and 25 / 12 gives two blocks.
  ASSERT_EQ(rig.Commands(), std::vector<std::string>{"SL23;"});
  EXPECT_LE(rig.SentAt(0), rig.Now() - 2000);  // the new picture stays up 2000 counts
  const CellGrid& set = rig.history.At(rig.Now() - 2000);
  EXPECT_EQ(TextOf(set, 5, 53, 17), Row5(2, 8));
  EXPECT_TRUE(AllInColour(set, 5, 59, 61, 15));  // the two blocks and the centre line bright
  EXPECT_TRUE(AllInColour(set, 5, 62, 69, 7));
  EXPECT_EQ(set.RowText(25), Blanks(2) + std::string(kSlopeNotice) + Blanks(7));
  EXPECT_TRUE(AllInColour(set, 25, 3, 73, 13));
  // The label in row 19 is bright while the questions are open and is back to normal once the
  // setting is made.
  EXPECT_EQ(ColourOf(set, 19, 21), 7);
  EXPECT_EQ(BoxInside(rig.p.screen), box);
  EXPECT_TRUE(rig.p.SlopeLocked);
  EXPECT_EQ(rig.p.LowSlopeBar, Shades(2));
  // Only the low slope was sent, but the high half is stored as full, so the next F2 can draw
  // both.
  EXPECT_EQ(rig.p.HighSlopeBar, Shades(8));

  // The first dialogue has moved the clock on, so the second set of keys is timed from now.
  const std::int64_t again = rig.Now();
  rig.keyboard.TypeAt(again + 300, "h");
  rig.TypeLineAt(again + 600, "100");
  rig.Press(kF2);
  const CellGrid& asking = rig.history.At(again + 200);
  EXPECT_EQ(asking.RowText(14), Blanks(80));  // no warning while held
  EXPECT_EQ(TextOf(asking, 5, 53, 17), Row5(2, 8));
  EXPECT_TRUE(AllInColour(asking, 5, 59, 60, 7));
  EXPECT_EQ(TextOf(rig.history.At(again + 500), 16, 10, 60), kHighPrompt);
  ASSERT_EQ(rig.Commands(), (std::vector<std::string>{"SL23;", "SH00;"}));
  // One millisecond before the return the slope picture is still up; after the return the box
  // shows the VFOs again.
  const CellGrid& high = rig.history.At(rig.Now() - 1);
  EXPECT_EQ(TextOf(high, 5, 53, 17), Row5(2, 8));
  EXPECT_TRUE(AllInColour(high, 5, 59, 60, 7));   // the low half as it was
  EXPECT_TRUE(AllInColour(high, 5, 61, 69, 15));  // the centre line and the high half bright
  EXPECT_EQ(rig.p.HighSlopeBar, Shades(8));
  EXPECT_EQ(rig.p.LowSlopeBar, Shades(2));
  EXPECT_EQ(BoxInside(rig.p.screen), box);
}

TEST_P(Slope, AWrongKeyAtTheSideQuestionBeepsAndAsksAgain) {
  rig.keyboard.TypeAt(300, "X");
  // The small letter must answer the question as well as the capital one does.
  rig.keyboard.TypeAt(800, "l");
  rig.TypeLineAt(1000, "50");
  rig.Press(kF2);
  EXPECT_EQ(rig.bell.beeps, 1);
  const CellGrid& after_x = rig.history.At(300);
  // The wrong key is echoed behind the question at the moment it is typed, before the question is
  // asked afresh.
  EXPECT_EQ(TextOf(after_x, 16, 20, 37), std::string(kSideQuestion) + "X");
  EXPECT_EQ(ColourOf(after_x, 19, 21), 15);
  EXPECT_EQ(TextOf(rig.history.At(900), 16, 10, 59), kLowPrompt);
  EXPECT_EQ(rig.Commands(), std::vector<std::string>{"SL15;"});
}

class SideQuestionWithUnboundKey : public ::testing::TestWithParam<NamedKey> {};

TEST_P(SideQuestionWithUnboundKey, BeepsAndAsksAgainInBothPrograms) {
  for (Program program : {Program::kLive, Program::kDemo}) {
    FilterRig r(program, kUsb);
    r.keyboard.TypeAt(300, GetParam().key);
    r.keyboard.TypeAt(800, "h");
    r.TypeLineAt(1000, "100");
    r.Press(kF2);
    EXPECT_EQ(r.bell.beeps, 1) << ProgramName(program);
    // The question must be back by 700 ms, before the valid answer arrives at 800.
    EXPECT_EQ(TextOf(r.history.At(700), 16, 20, 36), kSideQuestion) << ProgramName(program);
    EXPECT_EQ(r.Commands(), std::vector<std::string>{"SH00;"}) << ProgramName(program);
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, SideQuestionWithUnboundKey,
                         ::testing::ValuesIn(kUnboundExtendedKeys), NameOfKey);

TEST_P(Slope, EscTimeOutOrAnEmptyLineLeaveWithNothingSent) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::int64_t, std::string>> keys;
  };
  // The cases leave at different depths: at the side question by time-out or Esc, at the
  // percentage prompt by an empty line, and at the side question after it was asked again.
  for (const Case& c : {Case{"no key", {}}, Case{"Esc", {{300, kEsc}}},
                        Case{"empty line", {{300, "H"}, {600, kEnter}}},
                        Case{"Esc after a wrong key", {{300, "?"}, {600, kEsc}}}}) {
    FilterRig r(GetParam(), kLsb);
    const std::string box = BoxInside(r.p.screen);
    for (const auto& [at, key] : c.keys) r.keyboard.TypeAt(at, key);
    r.Press(kF2);
    if (c.keys.empty()) {
      EXPECT_GE(r.Now(), 4000) << c.name;  // the key wait's 4 to 5 seconds
      EXPECT_LE(r.Now(), 5000) << c.name;
    }
    EXPECT_TRUE(r.Commands().empty()) << c.name;
    // The full picture was already drawn by then, but the control counts as held only after a
    // setting has been sent.
    EXPECT_FALSE(r.p.SlopeLocked) << c.name;
    EXPECT_EQ(BoxInside(r.p.screen), box) << c.name;
    for (int row = 14; row <= 16; ++row) EXPECT_EQ(r.p.screen.RowText(row), Blanks(80)) << c.name;
    EXPECT_EQ(ColourOf(r.p.screen, 19, 21), 7) << c.name;
    EXPECT_EQ(r.p.screen.RowText(25), Blanks(80)) << c.name;
    // The colour in force must be put back too, or whatever is drawn next would come out in a
    // colour of the dialogue.
    EXPECT_EQ(r.p.screen.Colour(), 7) << c.name;
  }
}

TEST_P(Slope, RefusedPercentagesShowTheLongerRetryTextAndTheSamePromptAgain) {
  for (const char side : {'L', 'H'}) {
    FilterRig r(GetParam(), kUsb);
    r.keyboard.TypeAt(100, std::string(1, side));
    // 99999 is above 100 and so refused. The retry text is still there at 2299 ms and the prompt
    // is back at 2400, well before the second answer at 5000.
    r.TypeLineAt(300, "99999");  // reaching the end of the retry text
    r.TypeLineAt(5000, "50");
    r.Press(kF2);
    EXPECT_EQ(r.bell.beeps, 1) << side;
    EXPECT_EQ(r.history.At(2299).Text(16, 10, 64), kRetry) << side;
    const std::string_view prompt = side == 'L' ? kLowPrompt : kHighPrompt;
    // All 64 cells are compared, so leftovers of the retry text or the refused digits behind the
    // prompt would fail the test.
    EXPECT_EQ(r.history.At(2400).Text(16, 10, 64),
              std::string(prompt) + Blanks(64 - static_cast<int>(prompt.size())))
        << side;
    EXPECT_EQ(r.Commands(), std::vector<std::string>{side == 'L' ? "SL15;" : "SH15;"});
  }
}

TEST_P(Slope, AfterAVbtSettingTheNoticeNamesBoth) {
  FilterRig r(GetParam(), kCw);
  r.TypeLineAt(200, "50");
  r.Press(kF4);
  // F4 was used in CW, but F2 only opens its dialogue in side band, so the mode has to change
  // between the two keys.
  r.p.ModeCode = kLsb;
  r.keyboard.TypeAt(r.Now() + 100, "H");
  r.TypeLineAt(r.Now() + 300, "1");
  r.Press(kF2);
  EXPECT_EQ(r.Commands(), (std::vector<std::string>{"VB15;", "SH30;"}));
  EXPECT_EQ(r.p.screen.RowText(25),
            Blanks(2) + "Both the VBT and SLOPE TUNE CTRL'S are locked. Use ^C to return to normal." +
                Blanks(4));
  // 1 % is accepted but gives 1 / 12 = 0 blocks, while the setting is 31 * 99 / 100 = 30.69, cut
  // to 30. An empty bar therefore does not mean that the slope is free; SlopeLocked tells that.
  EXPECT_EQ(r.p.HighSlopeBar, "");
  EXPECT_EQ(r.p.LowSlopeBar, Shades(8));
}

TEST_P(Slope, RefusedWhileAScanRuns) {
  for (bool memory_scan : {true, false}) {
    FilterRig r(GetParam(), kUsb);
    (memory_scan ? r.p.MemScanOn : r.p.ProgScanOn) = true;
    // PictureHistory also takes an equal version for an unchanged picture, so equality here stands
    // for nothing drawn. The clock still at 0 shows that no question waited for a key.
    const std::uint64_t version = r.p.screen.Version();
    r.Press(kF2);
    EXPECT_EQ(r.p.screen.Version(), version);
    EXPECT_EQ(r.Now(), 0);
    EXPECT_TRUE(r.Commands().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, Slope, ::testing::Values(Program::kLive, Program::kDemo),
                         [](const auto& info) { return ProgramName(info.param); });

TEST(SlopeRefused, OnlyTheDemoRefusesItselfDuringAScan) {
  FilterRig live(Program::kLive, kUsb), demo(Program::kDemo, kUsb);
  for (FilterRig* r : {&live, &demo}) {
    EXPECT_FALSE(SetSlopeRefused(r->p));
    r->p.MemScanOn = true;
  }
  // The live program answers false here, yet the test above shows F2 doing nothing there during a
  // scan. The key is stopped outside this function, so a direct caller cannot rely on it alone.
  EXPECT_FALSE(SetSlopeRefused(live.p));
  EXPECT_TRUE(SetSlopeRefused(demo.p));
}

}  // namespace
}  // namespace cat940::testing
