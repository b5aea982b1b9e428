// SPDX-License-Identifier: GPL-3.0-or-later
// RIT, XIT, split and lock: the flag flipped, the indicators and legend word drawn at once, the
// command last; split's own six blanks; the lock's own lock-out message in each program; the
// demo's frequency field following RIT and XIT at once.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "demo/simulated_transceiver.h"
#include "link/formats.h"
#include "panel/operations.h"
#include "tuning/key_rig.h"

namespace cat940::testing {
namespace {

const std::string kLockOutMessage = "Selected keys will be locked out at this time!";

struct Place {
  int row;
  int column;
  std::string text;
};

struct ToggleCase {
  const char* name;
  std::string key;
  bool PanelState::*flag;
  std::string on_command;
  std::string off_command;
  std::vector<Place> on;   // bright while on
  std::vector<Place> off;  // blanks once off
  Place legend;
};

void PrintTo(const ToggleCase& c, std::ostream* os) { *os << c.name; }

class ToggleTest : public ::testing::TestWithParam<ToggleCase> {};

TEST_P(ToggleTest, FlipsDrawsAndSendsInBothPrograms) {
  const ToggleCase& c = GetParam();
  for (Program program : kBothPrograms) {
    KeyRig rig(program);
    ASSERT_FALSE(rig.p.*c.flag);
    rig.Press(c.key);
    EXPECT_TRUE(rig.p.*c.flag);
    for (const Place& at : c.on) {
      EXPECT_EQ(rig.Text(at.row, at.column, static_cast<int>(at.text.size())), at.text);
      EXPECT_EQ(rig.Colour(at.row, at.column), 15) << at.text;
    }
    EXPECT_EQ(rig.Colour(c.legend.row, c.legend.column), 15);
    EXPECT_EQ(rig.p.screen.Colour(), 7);

    rig.Press(c.key);
    EXPECT_FALSE(rig.p.*c.flag);
    for (const Place& at : c.off) {
      EXPECT_EQ(rig.Text(at.row, at.column, static_cast<int>(at.text.size())), at.text);
    }
    EXPECT_EQ(rig.Text(c.legend.row, c.legend.column, static_cast<int>(c.legend.text.size())),
              c.legend.text);
    EXPECT_EQ(rig.Colour(c.legend.row, c.legend.column), 7);
    EXPECT_EQ(rig.p.screen.Colour(), 7);
    EXPECT_EQ(rig.Commands(), (std::vector<std::string>{c.on_command, c.off_command}))
        << NameOf(program);
    // No pause of their own: only cat940's two commands on the line take time.
    EXPECT_EQ(rig.clock.NowMs(), program == Program::kDemo ? 0 : 2 * FakeTransceiver::LineTimeMs(5));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ToggleTest,
    ::testing::Values(
        ToggleCase{"Rit", "R", &PanelState::RitOn, "RT1;", "RT0;",
                   {{4, 44, "RIT"}, {7, 60, "RIT"}}, {{4, 44, "   "}, {7, 60, "   "}},
                   {19, 50, "RIT"}},
        ToggleCase{"Xit", "x", &PanelState::XitOn, "XT1;", "XT0;",
                   {{4, 48, "XIT"}, {7, 64, "XIT"}}, {{4, 48, "   "}, {7, 64, "   "}},
                   {20, 50, "XIT"}},
        // Split blanks six columns at (7, 34), one more than its text.
        ToggleCase{"Split", "S", &PanelState::SplitOn, "SP1;", "SP0;",
                   {{7, 34, "Split"}, {10, 40, "SPLIT"}}, {{7, 34, "      "}, {10, 40, "     "}},
                   {22, 50, "SPLIT"}},
        ToggleCase{"Lock", "l", &PanelState::LockOn, "LK1;", "LK0;",
                   {{4, 17, "F.LOCK"}, {11, 40, "F.LOCK"}}, {{4, 17, "      "}, {11, 40, "      "}},
                   {21, 50, "F.LOCK"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ToggleSplit, ItsSixBlanksReachColumn39) {
  KeyRig rig(Program::kLive);
  rig.p.SplitOn = true;
  Print(rig.p, 7, 39, "x");
  rig.Press("S");
  EXPECT_EQ(rig.Text(7, 34, 6), "      ");
}

TEST(ToggleLock, ShowsItsLockOutMessageAndKeepsItWhileTransmitting) {
  // cat940 writes it where the status display does; the demo, whose display leaves it alone,
  // at column 20. It goes with 49 blanks, and not while transmitting.
  for (Program program : kBothPrograms) {
    const int column = program == Program::kDemo ? 20 : 15;
    KeyRig rig(program);
    rig.Press("L");
    EXPECT_EQ(rig.Text(15, column, 46), kLockOutMessage) << NameOf(program);
    EXPECT_EQ(rig.Colour(15, column), 13);
    EXPECT_EQ(rig.p.screen.Colour(), 7);

    rig.p.TransmitOn = true;
    rig.Press("L");
    EXPECT_EQ(rig.Commands().back(), "LK0;");
    EXPECT_EQ(rig.Text(4, 17, 6), "      ");
    EXPECT_EQ(rig.Text(11, 40, 6), "      ");
    EXPECT_EQ(rig.Text(15, column, 46), kLockOutMessage) << NameOf(program);

    rig.p.TransmitOn = false;
    rig.Press("L");
    Print(rig.p, 15, column + 46, "xyz");  // what the 49 blanks reach
    rig.Press("L");
    EXPECT_EQ(rig.Text(15, column, 49), std::string(49, ' ')) << NameOf(program);
  }
}

TEST(ToggleRit, Cat940SwitchesItWhileTransmitting) {
  KeyRig rig(Program::kLive);
  rig.p.TransmitOn = true;
  rig.Press("R");
  rig.Press("R");
  EXPECT_EQ(rig.Commands(), (std::vector<std::string>{"RT1;", "RT0;"}));
}

TEST(ToggleXit, TheDemoSwitchesItWhileTransmitting) {
  KeyRig rig(Program::kDemo);
  rig.p.TransmitOn = true;
  rig.Press("X");
  EXPECT_TRUE(rig.p.XitOn);
  EXPECT_EQ(rig.Commands(), std::vector<std::string>{"XT1;"});
  EXPECT_EQ(CharAt(rig.sim.state().VfoState[0], reply::kXit), '1');
}

// The demo with RIT or XIT switched on at an offset of 1230 Hz: one pass decodes the flag, the
// next shows the offset frequency.
void DemoWithOffset(KeyRig& rig, const std::string& feature_on) {
  rig.p.CommandText = feature_on;
  rig.sim.SendCommand(rig.p);
  rig.p.OffsetValue = 1230;
  rig.DemoPass();
  rig.DemoPass();
  rig.ForgetCommands();
}

TEST(ToggleRit, TheDemoDropsTheReceiveOffsetFromTheFieldAtOnce) {
  KeyRig rig(Program::kDemo);
  DemoWithOffset(rig, "RT1;");
  ASSERT_EQ(rig.Text(5, 27, 10), "  3.763.73");
  rig.Press("R");
  EXPECT_EQ(rig.Text(5, 27, 10), "  3.762.50");
  EXPECT_EQ(rig.Colour(5, 29), 13);
  EXPECT_EQ(rig.Commands(), std::vector<std::string>{"RT0;"});

  rig.Press("R");  // switching it on leaves the field to the next pass
  EXPECT_EQ(rig.Text(5, 27, 10), "  3.762.50");
  rig.DemoPass();
  EXPECT_EQ(rig.Text(5, 27, 10), "  3.763.73");
}

TEST(ToggleXit, TheDemoDropsTheTransmitOffsetAndShowsTheOtherVfoInSplit) {
  struct Case {
    bool split;
    std::string shown;
  };
  for (const Case& c : {Case{false, "  3.762.50"}, Case{true, " 14.140.00"}}) {
    KeyRig rig(Program::kDemo);
    if (c.split) rig.Press("S");
    DemoWithOffset(rig, "XT1;");
    rig.Press("*");
    if (!c.split) {
      ASSERT_EQ(rig.Text(5, 27, 10), "  3.763.73");
    }
    rig.Press("X");
    EXPECT_FALSE(rig.p.XitOn);
    EXPECT_EQ(rig.Text(5, 27, 10), c.shown) << "split " << c.split;
    if (c.split) {
      EXPECT_EQ(rig.sim.state().OtherVfo, 1);
    }
    EXPECT_EQ(rig.Commands().back(), "XT0;");
  }
}

TEST(ToggleXit, InTheMemoryFunctionTheDemoKeepsTheVfoInUse) {
  KeyRig rig(Program::kDemo);
  rig.Press("S");
  DemoWithOffset(rig, "XT1;");
  rig.Press("*");
  rig.p.MemoryModeOn = true;
  rig.Press("X");
  EXPECT_EQ(rig.Text(5, 27, 10), "  3.762.50");
}

}  // namespace
}  // namespace cat940::testing
