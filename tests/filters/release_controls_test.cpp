// SPDX-License-Identifier: GPL-3.0-or-later
// Ctrl-C gives the VBT and slope controls back: "LO;" in both programs, refused while
// transmitting (and in the demo while a scan runs); the next F4 and F2 start afresh.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/startup.h"
#include "filters/filter_keys.h"
#include "filter_fixture.h"

namespace cat940::testing {
namespace {

class ReleaseControlsTest : public ::testing::TestWithParam<Program> {};

// Both controls held, with the VBT at 50 % and the low slope at 25 %.
void HoldBoth(FilterRig& r) {
  r.p.ModeCode = kCw;
  r.TypeLineAt(r.Now() + 100, "50");
  r.Press(kF4);
  r.p.ModeCode = kUsb;
  r.keyboard.TypeAt(r.Now() + 100, "L");
  r.TypeLineAt(r.Now() + 200, "25");
  r.Press(kF2);
  ASSERT_EQ(r.Commands(), (std::vector<std::string>{"VB15;", "SL23;"}));
  ASSERT_NE(r.p.screen.RowText(25), Blanks(80));
}

TEST_P(ReleaseControlsTest, SendsLoEvenWithNothingHeld) {
  FilterRig r(GetParam(), kUsb);
  r.Press(kCtrlC);
  EXPECT_EQ(r.Commands(), std::vector<std::string>{"LO;"});
  EXPECT_EQ(r.p.screen.RowText(25), Blanks(80));
}

TEST_P(ReleaseControlsTest, GivesBothBackAndTheNextKeysStartAfresh) {
  FilterRig r(GetParam(), kUsb);
  HoldBoth(r);
  const std::string row1 = r.p.screen.RowText(1);
  r.Press(kCtrlC);
  EXPECT_EQ(r.Commands().back(), "LO;");
  EXPECT_FALSE(r.p.VbtLocked);
  EXPECT_FALSE(r.p.SlopeLocked);
  EXPECT_EQ(r.p.VbtBar, "");
  EXPECT_EQ(r.p.LowSlopeBar, "");
  EXPECT_EQ(r.p.HighSlopeBar, "");
  EXPECT_EQ(r.p.screen.RowText(25), Blanks(80));
  EXPECT_EQ(r.p.screen.RowText(1), row1);

  // F2: the warning and both halves full again; left with Esc.
  std::int64_t start = r.Now();
  r.keyboard.TypeAt(start + 300, kEsc);
  r.Press(kF2);
  const CellGrid& slope = r.history.At(start + 200);
  EXPECT_EQ(slope.Text(14, 1, 5), "If th");
  EXPECT_EQ(slope.Text(5, 53, 17), Shades(8) + kCentre + Shades(8));

  // F4: the same for the VBT; left with an empty line.
  r.p.ModeCode = kCw;
  start = r.Now();
  r.keyboard.TypeAt(start + 300, kEnter);
  r.Press(kF4);
  const CellGrid& vbt = r.history.At(start + 200);
  EXPECT_EQ(vbt.Text(14, 1, 78),
            "If the VBT control has been operated manually, the display may not be correct.");
  EXPECT_EQ(vbt.Text(5, 53, 17), Shades(8) + kCentre + Shades(8));
  EXPECT_EQ(r.Commands().size(), 3u);
}

TEST_P(ReleaseControlsTest, RefusedWhileTransmitting) {
  FilterRig r(GetParam(), kUsb);
  HoldBoth(r);
  const std::string notice = r.p.screen.RowText(25);
  r.p.TransmitOn = true;
  r.Press(kCtrlC);
  EXPECT_EQ(r.Commands().size(), 2u);
  EXPECT_TRUE(r.p.VbtLocked);
  EXPECT_TRUE(r.p.SlopeLocked);
  EXPECT_EQ(r.p.screen.RowText(25), notice);
  EXPECT_TRUE(ReleaseControlsRefused(r.p));
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, ReleaseControlsTest,
                         ::testing::Values(Program::kLive, Program::kDemo),
                         [](const auto& info) { return ProgramName(info.param); });

TEST(ReleaseControlsDuringAScan, OnlyTheDemoRefuses) {
  for (Program program : {Program::kLive, Program::kDemo}) {
    for (bool memory_scan : {true, false}) {
      FilterRig r(program, kUsb);
      (memory_scan ? r.p.MemScanOn : r.p.ProgScanOn) = true;
      r.Press(kCtrlC);
      const bool refused = program == Program::kDemo;
      EXPECT_EQ(r.Commands().empty(), refused) << ProgramName(program);
      EXPECT_EQ(ReleaseControlsRefused(r.p), refused) << ProgramName(program);
    }
  }
}

TEST(ReleaseControlsAtRestart, TheRestartForgetsTheHeldControlsAndTheirBars) {
  FilterRig r(Program::kLive, kUsb);
  HoldBoth(r);
  PrepareRestart(r.p);
  EXPECT_FALSE(r.p.VbtLocked);
  EXPECT_FALSE(r.p.SlopeLocked);
  EXPECT_EQ(r.p.VbtBar, "");
  EXPECT_EQ(r.p.LowSlopeBar, "");
  EXPECT_EQ(r.p.HighSlopeBar, "");
}

}  // namespace
}  // namespace cat940::testing
