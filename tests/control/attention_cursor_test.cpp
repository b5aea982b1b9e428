// SPDX-License-Identifier: GPL-3.0-or-later
// The cursor outside the panel's dialogues, in cat940 on the scripted transceiver: on the title's
// key prompt, on the line of the device time-out's prompt, and back on the frequency field once
// the panel is drawn again after the resume.

#include <gtest/gtest.h>

#include <string>

#include "link/formats.h"
#include "support/panel_fixture.h"

namespace cat940::testing {
namespace {

void ExpectCursorAt(const PanelRig& rig, int row, int column, const std::string& text) {
  EXPECT_TRUE(rig.p.screen.CursorPlaced());
  EXPECT_FALSE(rig.p.screen.CursorShown());
  EXPECT_EQ(rig.p.screen.CursorRow(), row);
  EXPECT_EQ(rig.p.screen.CursorColumn(), column);
  EXPECT_EQ(rig.Text(row, column, static_cast<int>(text.size())), text);
}

TEST(AttentionCursor, StandsOnTheTitlesKeyPrompt) {
  for (Program program : {Program::kLive, Program::kDemo}) {
    PanelRig rig(program);
    rig.keyboard.EndScriptAt(2000);
    EXPECT_EQ(rig.Run(), kScriptEnded);
    ExpectCursorAt(rig, 25, 31, "Hit any key to continue.");
  }
}

TEST(AttentionCursor, StandsOnTheTimeoutsPromptAndOnTheFieldAfterTheResume) {
  PanelRig rig;
  rig.link.interface_off = true;
  rig.link.standing_reply = StatusReply().Frequency(14'205'000).Mode(2);
  rig.keyboard.TypeAt(10, "x");
  rig.keyboard.EndScriptAt(2000);
  EXPECT_EQ(rig.Run(), kScriptEnded);
  ExpectCursorAt(rig, 25, 20, "HIT ANY KEY TO RESUME");

  PanelRig resumed;
  resumed.link.interface_off = true;
  resumed.link.standing_reply = StatusReply().Frequency(14'205'000).Mode(2);
  resumed.keyboard.TypeAt(10, "x");
  resumed.link.At(2000, [&] { resumed.link.interface_off = false; });
  resumed.keyboard.TypeAt(3000, "x");
  resumed.keyboard.EndScriptAt(5000);
  EXPECT_EQ(resumed.Run(), kScriptEnded);
  ExpectCursorAt(resumed, 5, 28, "14.205.00");
}

}  // namespace
}  // namespace cat940::testing
