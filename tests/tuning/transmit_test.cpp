// SPDX-License-Identifier: GPL-3.0-or-later
// Send/receive: the indicators and the lock-out message at once, the command last; and the
// demo's frequency field showing what the transceiver would with RIT, XIT and split.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "link/formats.h"
#include "panel/operations.h"
#include "platform/keyboard.h"
#include "tuning/key_rig.h"

namespace cat940::testing {
namespace {

const std::string kLockOutMessage = "Selected keys will be locked out at this time!";

TEST(ToggleTransmit, StarTwiceSendsTxThenRxWithTheMessageShownThenRemoved) {
  // cat940 writes the message where the status display does, the demo at column 18; both erase
  // it with 47 blanks.
  for (Program program : kBothPrograms) {
    const int column = program == Program::kDemo ? 18 : 15;
    for (const std::string& key : {std::string("*"), ExtendedKey(68)}) {
      KeyRig rig(program);
      Print(rig.p, 15, column + 46, "x");  // what the 47 blanks reach
      rig.Press(key);
      EXPECT_TRUE(rig.p.TransmitOn);
      EXPECT_EQ(rig.Text(15, column, 46), kLockOutMessage) << NameOf(program);
      EXPECT_EQ(rig.Colour(15, column), 13);
      EXPECT_EQ(rig.Text(7, 7, 4), "SEND");
      EXPECT_EQ(rig.Colour(7, 7), 15);
      EXPECT_EQ(rig.Text(11, 7, 3), "   ");
      EXPECT_EQ(rig.Text(23, 21, 7), "RECEIVE");
      EXPECT_EQ(rig.Colour(23, 21), 15);
      EXPECT_EQ(rig.Text(23, 50, 7), "RECEIVE");
      EXPECT_EQ(rig.Colour(23, 50), 15);
      EXPECT_EQ(rig.p.screen.Colour(), 7);

      rig.Press(key);
      EXPECT_FALSE(rig.p.TransmitOn);
      EXPECT_EQ(rig.Text(15, column, 47), std::string(47, ' ')) << NameOf(program);
      EXPECT_EQ(rig.Text(7, 7, 4), "    ");
      EXPECT_EQ(rig.Text(11, 7, 3), "RCV");
      EXPECT_EQ(rig.Text(23, 21, 7), "SEND   ");
      EXPECT_EQ(rig.Text(23, 50, 7), "SEND   ");
      EXPECT_EQ(rig.Colour(23, 50), 7);
      EXPECT_EQ(rig.Commands(), (std::vector<std::string>{"TX;", "RX;"})) << NameOf(program);
    }
  }
}

TEST(ToggleTransmit, WithTheLockOnTheMessageStaysAfterReceive) {
  for (Program program : kBothPrograms) {
    const int column = program == Program::kDemo ? 18 : 15;
    KeyRig rig(program);
    rig.p.LockOn = true;
    rig.Press("*");
    rig.Press("*");
    EXPECT_EQ(rig.Text(15, column, 46), kLockOutMessage) << NameOf(program);
    EXPECT_EQ(rig.Commands().back(), "RX;");
  }
}

TEST(ToggleTransmit, TheDemoStoresTheTransmitState) {
  KeyRig rig(Program::kDemo);
  rig.Press("*");
  EXPECT_EQ(CharAt(rig.sim.state().VfoState[0], reply::kTransmit), '1');
  rig.DemoPass();
  EXPECT_TRUE(rig.p.TransmitOn);  // the next reply confirms it
  rig.Press("*");
  EXPECT_EQ(CharAt(rig.sim.state().VfoState[0], reply::kTransmit), '0');
}

// The demo's shown frequency: VFO A at 3.762.50, VFO B at 14.140.00, an offset of 1230 Hz.
struct ShownCase {
  const char* name;
  std::vector<std::string> set_up;  // commands handed to the simulation first
  std::string receiving;
  std::string transmitting;
};

void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.name; }

class ShownFrequencyTest : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ShownFrequencyTest, FollowsTransmitAtOnceAndInTheFollowingPasses) {
  const ShownCase& c = GetParam();
  KeyRig rig(Program::kDemo);
  for (const std::string& command : c.set_up) {
    rig.p.CommandText = command;
    rig.sim.SendCommand(rig.p);
  }
  rig.p.OffsetValue = 1230;
  rig.DemoPass();  // decodes the flags
  rig.DemoPass();  // shows the field with them
  EXPECT_EQ(rig.Text(5, 27, 10), c.receiving);

  rig.Press("*");
  EXPECT_EQ(rig.Text(5, 27, 10), c.transmitting);
  EXPECT_EQ(rig.Colour(5, 29), 13);
  for (int i = 0; i < 3; ++i) rig.DemoPass();
  EXPECT_EQ(rig.Text(5, 27, 10), c.transmitting);

  rig.Press("*");
  EXPECT_EQ(rig.Text(5, 27, 10), c.receiving);
  for (int i = 0; i < 3; ++i) rig.DemoPass();
  EXPECT_EQ(rig.Text(5, 27, 10), c.receiving);
}

INSTANTIATE_TEST_SUITE_P(
    States, ShownFrequencyTest,
    ::testing::Values(ShownCase{"Plain", {}, "  3.762.50", "  3.762.50"},
                      ShownCase{"Rit", {"RT1;"}, "  3.763.73", "  3.762.50"},
                      ShownCase{"Xit", {"XT1;"}, "  3.762.50", "  3.763.73"},
                      ShownCase{"Split", {"SP1;"}, "  3.762.50", " 14.140.00"},
                      // In split the transmit frequency is the other VFO's, with XIT applied.
                      ShownCase{"SplitXit", {"SP1;", "XT1;"}, "  3.762.50", " 14.141.23"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cat940::testing
