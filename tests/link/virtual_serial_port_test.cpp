// SPDX-License-Identifier: GPL-3.0-or-later
// The port double's own switches, as the panel's tests rely on them.

#include "support/virtual_serial_port.h"

#include <gtest/gtest.h>

#include "link/formats.h"
#include "panel/operations.h"
#include "support/serial_link_fixture.h"

namespace cat940::testing {
namespace {

// The first three answers are 4 characters each, so the IF answer starts at index 12 of the 50.
constexpr std::string_view kStartReply = "LK0;HD0;MS0;IF0001420000000000+00000010002000    ;";

TEST(VirtualSerialPort, ADelayedReplyComesAfterTheDelay) {
  LinkFixture f;
  f.port.SetAnswerDelayMs(300);
  Send(f.panel, kStatusQuery);
  // Nothing arrives in the first 250 ms, short of the 300 ms delay. The second pause reaches past
  // it, with room for 50 characters at about 2.3 ms each.
  BusyWait(f.panel, 250);
  EXPECT_EQ(f.panel.ReplyBuffer, "");
  BusyWait(f.panel, 200);
  EXPECT_EQ(f.panel.ReplyBuffer, kStartReply);
}

TEST(VirtualSerialPort, GarbledCharactersArriveDamagedWithoutALineError) {
  LinkFixture f;
  int line_errors = 0;
  f.link.on_line_error = [&](Panel&) { ++line_errors; };
  // Only the first character is damaged, so the length still matches and the line error hook stays
  // silent.
  f.port.GarbleNext(1);
  Send(f.panel, kStatusQuery);
  BusyWait(f.panel, 200);
  ASSERT_EQ(f.panel.ReplyBuffer.size(), kStartReply.size());
  EXPECT_NE(f.panel.ReplyBuffer[0], 'L');
  EXPECT_EQ(f.panel.ReplyBuffer.substr(1), kStartReply.substr(1));
  EXPECT_EQ(line_errors, 0);
}

TEST(VirtualSerialPort, AGarbledAnswerHasOneCharacterReplacedAndShortAnswersPassWhole) {
  LinkFixture f;
  f.port.GarbleAnswers(7, '$');
  Send(f.panel, kStatusQuery);  // LK0; HD0; MS0; are too short for position 7
  BusyWait(f.panel, 200);
  std::string expected(kStartReply);
  // Position 7 counts from 1 within the IF answer: 12 + 7 - 1 = 18, where the '4' of 142 becomes
  // '$'.
  expected[12 + 7 - 1] = '$';
  EXPECT_EQ(f.panel.ReplyBuffer, expected);
  f.panel.ReplyBuffer.clear();
  Send(f.panel, kStatusQuery);
  BusyWait(f.panel, 200);
  EXPECT_EQ(f.panel.ReplyBuffer, kStartReply);  // only the one answer
}

TEST(VirtualSerialPort, TheRigSwitchedOffDropsTheModemLinesAndNothingComesBack) {
  LinkFixture f;
  f.rig.SwitchOff();
  EXPECT_FALSE(f.port.ReadyToSend());
  f.rig.SwitchOn();
  EXPECT_TRUE(f.port.ReadyToSend());
  // This would throw a device timeout if the lines were still down. FN1; brings no answer, so the
  // line stays quiet.
  Send(f.panel, "FN1;");
  EXPECT_TRUE(f.port.LineQuiet());
}

TEST(VirtualSerialPort, AnAnswerCutShortLosesItsTail) {
  LinkFixture f;
  // The argument is the number of characters kept, not the number lost.
  f.port.CutNextAnswer(2);
  Send(f.panel, "IF;");
  BusyWait(f.panel, 200);
  EXPECT_EQ(f.panel.ReplyBuffer, "IF");
  // The buffer is not cleared first, so this answer is appended to the leftover "IF".
  Send(f.panel, "LK;");
  BusyWait(f.panel, 100);
  EXPECT_EQ(f.panel.ReplyBuffer, "IFLK0;");  // only the one answer was cut
}

TEST(VirtualSerialPort, SteadyNoiseGivesEveryCharacterALineError) {
  LinkFixture f;
  int line_errors = 0;
  f.link.on_line_error = [&](Panel&) { ++line_errors; };
  f.port.StreamLineErrors(true);
  f.port.Arrive("abc");
  for (int i = 0; i < 3; ++i) {
    // At about 2.3 ms a character, the three are in by 3, 6 and 9 ms, so each step boundary finds
    // one new error.
    f.clock.SleepMs(3);
    StepBoundary(f.panel);
  }
  EXPECT_EQ(line_errors, 3);
}

}  // namespace
}  // namespace cat940::testing
