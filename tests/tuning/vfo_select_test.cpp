// SPDX-License-Identifier: GPL-3.0-or-later
// The V key outside the memory function, in both programs: the command, the letter after
// "V - VFO-" and its colour, and the demo's simulated switch between the two stored replies.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/formats.h"
#include "tuning/keyed_panel.h"
#include "tuning/tuning_keys.h"

namespace cat940::testing {
namespace {

using Commands = std::vector<std::string>;

TEST(ToggleVfo, WithVfoBInUseSelectsVfoAAndShowsTheNextLetterBrightWhite) {
  // The rig reports VFO B in use; start-up read its record as VFO B's.
  const StatusReply vfo_b = StatusReply().Frequency(7'050'000).Mode(1).Function(1);
  KeyedPanel r(Program::kLive, vfo_b);
  r.fake.info_b = vfo_b.InfoRecord();
  ASSERT_EQ(r.p.FunctionCode, 1);
  ASSERT_EQ(r.Text(19, 39, 1), "A");
  r.Type("v");
  r.Run();

  EXPECT_EQ(r.Commands(), Commands{"FN0;"});
  EXPECT_EQ(r.p.FunctionCode, 0);
  EXPECT_EQ(r.Text(19, 39, 1), "B");
  EXPECT_EQ(r.Colour(19, 39), 15);
  EXPECT_EQ(r.p.screen.Colour(), 7);
}

TEST(ToggleVfo, WithVfoAInUseSelectsVfoB) {
  KeyedPanel r(Program::kLive);
  r.Type("V");
  r.Run();
  EXPECT_EQ(r.Commands(), Commands{"FN1;"});
  EXPECT_EQ(r.Text(19, 39, 1), "A");
  EXPECT_EQ(r.Colour(19, 39), 15);
}

// The demo writes the letter in colour 13 and switches its simulated transceiver; the next
// status query answers from the other VFO's stored reply, and the display follows.
TEST(ToggleVfo, DemoSwitchesBetweenTheStoredReplies) {
  KeyedPanel r(Program::kDemo);
  const std::string vfo_a = r.Stored(0), vfo_b = r.Stored(1);
  ToggleVfo(r.p);
  EXPECT_EQ(r.Text(19, 39, 1), "A");
  EXPECT_EQ(r.Colour(19, 39), 13);
  EXPECT_EQ(r.p.FunctionCode, 1);
  EXPECT_EQ(r.p.ReplyBuffer, vfo_b);
  EXPECT_EQ(r.Commands(), Commands{"FN1;"});

  r.Run(500);  // the status queries answer for VFO B
  EXPECT_EQ(r.Text(5, 27, 10), " 14.140.00");
  EXPECT_EQ(r.Text(4, 25, 7), " VFO-B ");
  EXPECT_EQ(r.Text(5, 53, 16), "V-B 14.140.00 US");
  EXPECT_EQ(r.Text(4, 53, 16), "V-A  3.762.50 LS");
  EXPECT_EQ(r.Colour(19, 39), 7);

  r.Type("v");
  const CellGrid& back = r.PictureAfterLastKey();
  r.Run(500);
  EXPECT_EQ(r.Commands(), (Commands{"FN1;", "FN0;"}));
  EXPECT_EQ(back.Text(5, 27, 10), "  3.762.50");
  EXPECT_EQ(r.Text(19, 39, 1), "B");
  EXPECT_EQ(r.Stored(0), vfo_a);
  EXPECT_EQ(r.Stored(1), vfo_b);
}

}  // namespace
}  // namespace cat940::testing
