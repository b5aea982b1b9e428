// SPDX-License-Identifier: GPL-3.0-or-later
// Error recovery of cat940: the device time-out with its resume and Esc, the restart, the line
// error absorbed where reception saw it, and the unrecoverable end.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/error_recovery.h"
#include "link/formats.h"
#include "support/panel_fixture.h"
#include "support/unbound_keys.h"

namespace cat940::testing {
namespace {

// Plays sessions against a link that can be told to fail and checks how the program recovers or
// ends. A test arranges the failure, by switching the interface off or by a callback at a set
// time, scripts the keys and then calls Run. Afterwards it checks the return value, the screen,
// the number of connections or the commands sent. The strings and helpers at the top hold wording
// and screen positions that several tests compare.
const std::string kTimeout = "An error #24 (DIVICE TIMEOUT) has been encountered.";
const std::string kAdvice = "Please ensure equipment is powered up before re-run.";
const std::string kPrompt =
    "                   HIT ANY KEY TO RESUME  (ESC TO ABORT)                      ";
const std::string kUnrecoverable = "An unrecoverable error has been encountered.";
const std::string kRerun = "Please re-run the program.";

// Carries both a frequency and a lock flag, so a test can look for the field and the flag
// separately.
const std::string kReply = StatusReply().Frequency(3'762'500).Mode(1).Function(0).Lock(true);

// Counts the synchronisations by the one command string they send; an attempt that fails before it
// is sent leaves no trace here.
int SyncRuns(const PanelRig& rig) {
  int runs = 0;
  for (const std::string& c : rig.link.Commands()) runs += c == "SC0;LK0;LO;";
  return runs;
}

bool ShowsTimeout(const PanelRig& rig) {
  return rig.Text(15, 16, static_cast<int>(kTimeout.size())) == kTimeout &&
         rig.Text(16, 16, static_cast<int>(kAdvice.size())) == kAdvice;
}

// The reverse bar must end at column 78, the length of the prompt, and the current colour must be
// 7 again so that later text is not drawn in the bar's colours.
void ExpectResumePrompt(const PanelRig& rig) {
  EXPECT_EQ(rig.Text(25, 1, 78), kPrompt);
  EXPECT_TRUE(rig.Reverse(25, 1));
  EXPECT_TRUE(rig.Reverse(25, 78));
  EXPECT_FALSE(rig.Reverse(25, 79));
  EXPECT_EQ(rig.p.screen.Colour(), 7);
}

TEST(ErrorRecovery, InterfaceOffAtStartShowsTheTimeoutOnlyAfterTheTitleKey) {
  PanelRig waiting;
  waiting.link.interface_off = true;
  // No title key is typed, so the run can do no more than wait; the script's end stops it, and
  // kScriptEnded tells this from an exit by the program itself.
  waiting.keyboard.EndScriptAt(5000);
  EXPECT_EQ(waiting.Run(), kScriptEnded);
  EXPECT_EQ(waiting.Text(25, 70, 9), "Vers. 1.3");
  EXPECT_FALSE(ShowsTimeout(waiting));

  PanelRig rig;
  rig.link.interface_off = true;
  rig.keyboard.TypeAt(10, "x");
  rig.keyboard.EndScriptAt(10'000);
  EXPECT_EQ(rig.Run(), kScriptEnded);  // waiting at the prompt without a time limit
  EXPECT_TRUE(ShowsTimeout(rig));
  ExpectResumePrompt(rig);
  EXPECT_FALSE(rig.link.open());
  EXPECT_FALSE(rig.keyboard.held());
}

TEST(ErrorRecovery, ResumingRedrawsThePanelAndSynchronisesAgain) {
  for (const std::string& key : {std::string("x"), ExtendedKey(59)}) {
    PanelRig rig;
    rig.link.interface_off = true;
    rig.link.standing_reply = kReply;
    rig.keyboard.TypeAt(10, "x");
    // The interface is back before the key is typed at 3000, so the resume finds it working.
    rig.link.At(2000, [&] { rig.link.interface_off = false; });
    rig.keyboard.TypeAt(3000, key);
    rig.keyboard.EndScriptAt(5000);
    EXPECT_EQ(rig.Run(), kScriptEnded);
    EXPECT_EQ(rig.link.connects, 2);
    EXPECT_EQ(SyncRuns(rig), 1);  // the first never got its first command out
    EXPECT_FALSE(ShowsTimeout(rig));
    EXPECT_EQ(rig.Text(1, 22, 25), "Kenwood TS940S Controller");
    EXPECT_EQ(rig.Text(5, 27, 10), "  3.762.50");
    EXPECT_TRUE(rig.link.open());
  }
}

// Repeats the resume once for each listed key, since the prompt must not depend on a key having a
// meaning elsewhere in the panel.
class ResumeWithUnboundKey : public ::testing::TestWithParam<NamedKey> {};

TEST_P(ResumeWithUnboundKey, ResumesAsAnyOtherKey) {
  PanelRig rig;
  rig.link.interface_off = true;
  rig.link.standing_reply = kReply;
  rig.keyboard.TypeAt(10, "x");
  rig.link.At(2000, [&] { rig.link.interface_off = false; });
  rig.keyboard.TypeAt(3000, GetParam().key);
  rig.keyboard.EndScriptAt(5000);
  EXPECT_EQ(rig.Run(), kScriptEnded);
  EXPECT_EQ(rig.link.connects, 2);
  EXPECT_FALSE(ShowsTimeout(rig));
  EXPECT_EQ(rig.Text(5, 27, 10), "  3.762.50");
}

INSTANTIATE_TEST_SUITE_P(Keys, ResumeWithUnboundKey, ::testing::ValuesIn(kUnboundExtendedKeys),
                         NameOfKey);

TEST(ErrorRecovery, EscAtThePromptClearsTheScreenAndEnds) {
  PanelRig rig;
  rig.link.interface_off = true;
  rig.keyboard.TypeAt(10, "x");
  rig.keyboard.TypeAt(3000, "\x1b");
  EXPECT_EQ(rig.Run(), 1);
  for (int row = 1; row <= 25; ++row) EXPECT_TRUE(rig.RowBlank(row)) << row;
  EXPECT_EQ(rig.link.connects, 1);
  EXPECT_TRUE(rig.p.closing_messages.empty());
}

TEST(ErrorRecovery, ResumingWithTheDeviceStillMissingShowsTheSameMessageAgain) {
  PanelRig rig;
  rig.link.interface_off = true;
  rig.keyboard.TypeAt(10, "x");
  rig.keyboard.TypeAt(3000, "x");
  rig.keyboard.TypeAt(6000, "x");
  rig.keyboard.EndScriptAt(9000);
  EXPECT_EQ(rig.Run(), kScriptEnded);
  // One connection for the title key and one for each of the two resumes.
  EXPECT_EQ(rig.link.connects, 3);
  EXPECT_TRUE(ShowsTimeout(rig));
  ExpectResumePrompt(rig);
}

TEST(ErrorRecovery, AHundredResumesCostNothing) {
  PanelRig rig;
  rig.link.interface_off = true;
  rig.keyboard.TypeAt(10, "x");
  for (int i = 1; i <= 100; ++i) rig.keyboard.TypeAt(i * 2000, "x");
  // Key 100 comes at 200000 ms and the interface returns at 199500, so 99 resumes fail and the
  // last succeeds. With the first connection that makes 101.
  rig.link.At(100 * 2000 - 500, [&] { rig.link.interface_off = false; });
  rig.link.replies = {kReply, kReply};
  EXPECT_EQ(rig.Run(), kScriptEnded);
  EXPECT_EQ(rig.link.connects, 101);
  EXPECT_EQ(rig.Text(5, 27, 10), "  3.762.50");
}

TEST(ErrorRecovery, TheRestartRedrawsEveryFieldFromTheFirstPoll) {
  // The transceiver's state is the same before and after the failure; the fresh frame must still
  // show the frequency and the lock.
  PanelRig rig;
  rig.link.standing_reply = kReply;
  rig.keyboard.TypeAt(10, "x");
  // The failure strikes in mid-session, after the first connection has synchronised, which is why
  // two synchronisations are expected below.
  rig.link.At(2000, [&] { rig.link.fail_next_command = kDeviceTimeout; });
  rig.keyboard.TypeAt(3000, "x");
  rig.keyboard.EndScriptAt(5000);
  EXPECT_EQ(rig.Run(), kScriptEnded);
  EXPECT_EQ(rig.link.connects, 2);
  EXPECT_EQ(SyncRuns(rig), 2);
  EXPECT_EQ(rig.Text(5, 27, 10), "  3.762.50");
  EXPECT_EQ(rig.Text(4, 17, 6), "F.LOCK");
  EXPECT_EQ(rig.p.StartupPasses, 3);  // kept across the restart
}

TEST(ErrorRecovery, TheRestartForgetsTheTunerSequenceThatTheFailureCutShort) {
  PanelRig rig;
  rig.link.standing_reply = kReply;
  rig.keyboard.TypeAt(10, "x");
  // Sets the flag by hand in mid-session and makes the next command fail, so the restart has a
  // leftover flag to clear.
  rig.link.At(2000, [&] {
    rig.p.TunerActive = true;
    rig.link.fail_next_command = kDeviceTimeout;
  });
  rig.keyboard.TypeAt(3000, "x");
  rig.keyboard.EndScriptAt(5000);
  EXPECT_EQ(rig.Run(), kScriptEnded);
  EXPECT_FALSE(rig.p.TunerActive);
}

TEST(ErrorRecovery, AfterTheRestartThePanelNoLongerHoldsTheFilterControls) {
  // The synchronisation after the restart sends "LO;", which gives VBT and slope back.
  PanelRig rig;
  rig.link.standing_reply = kReply;
  rig.keyboard.TypeAt(10, "x");
  // Both locks are set as if the panel had taken the controls over, and the time-out follows at
  // the next command.
  rig.link.At(2000, [&] {
    rig.p.VbtLocked = true;
    rig.p.SlopeLocked = true;
    rig.link.fail_next_command = kDeviceTimeout;
  });
  rig.keyboard.TypeAt(3000, "x");
  rig.keyboard.EndScriptAt(5000);
  EXPECT_EQ(rig.Run(), kScriptEnded);
  EXPECT_EQ(rig.link.connects, 2);
  EXPECT_FALSE(rig.p.VbtLocked);
  EXPECT_FALSE(rig.p.SlopeLocked);
}

TEST(ErrorRecovery, DeviceFaultHasItsOwnMessage) {
  PanelRig rig;
  rig.link.standing_reply = kReply;
  rig.keyboard.TypeAt(10, "x");
  rig.link.At(2000, [&] { rig.link.fail_next_command = kDeviceFault; });
  rig.keyboard.EndScriptAt(5000);
  EXPECT_EQ(rig.Run(), kScriptEnded);
  EXPECT_EQ(rig.Text(15, 20, 41), "An error #25 (DEVICE FAULT) has occurred.");
  EXPECT_EQ(rig.Text(16, 16, static_cast<int>(kAdvice.size())), kAdvice);
  ExpectResumePrompt(rig);
}

TEST(ErrorRecovery, ALineErrorDuringPollingLeavesTheScreenUnchanged) {
  PanelRig rig;
  rig.link.standing_reply = kReply;
  rig.link.on_line_error = HandleLineError;
  rig.keyboard.TypeAt(10, "x");
  CellGrid before;
  std::size_t commands_before = 0;
  // The screen and the command count are taken just before the error is raised, so a difference
  // found later arose after it.
  rig.link.At(2000, [&] {
    before = rig.p.screen;
    commands_before = rig.link.sent.size();
    rig.link.line_error_pending = true;
  });
  rig.keyboard.EndScriptAt(3000);
  EXPECT_EQ(rig.Run(), kScriptEnded);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(rig.p.screen.RowText(row), before.RowText(row)) << row;
  EXPECT_EQ(rig.link.connects, 1);
  // Polling went on after the fresh query.
  EXPECT_GT(rig.link.sent.size(), commands_before + 2);
}

TEST(ErrorRecovery, ALineErrorEmptiesTheBufferAndAsksAgain) {
  PanelRig rig;
  rig.link.standing_reply = kReply;
  // A readable start with damaged text behind it; the handler must empty the buffer whole rather
  // than keep the readable part.
  rig.p.ReplyBuffer = "LK0;HD0;garbled";
  // Held beforehand, so that the check below proves the handler releases it.
  rig.keyboard.Hold();
  HandleLineError(rig.p);
  EXPECT_EQ(rig.p.ReplyBuffer, "");
  EXPECT_FALSE(rig.keyboard.held());
  ASSERT_EQ(rig.link.Commands(), std::vector<std::string>{std::string(kStatusQuery)});
}

TEST(ErrorRecovery, ATimeoutOfTheLineErrorsQueryIsHandledAsAnyTimeout) {
  PanelRig rig;
  rig.link.standing_reply = kReply;
  rig.link.on_line_error = HandleLineError;
  rig.keyboard.TypeAt(10, "x");
  rig.link.At(2000, [&] {
    // Both faults are set in the same callback, so the query that the handler sends is itself the
    // command that meets the dead interface.
    rig.link.line_error_pending = true;
    rig.link.interface_off = true;
  });
  rig.keyboard.EndScriptAt(5000);
  EXPECT_EQ(rig.Run(), kScriptEnded);
  EXPECT_TRUE(ShowsTimeout(rig));
  ExpectResumePrompt(rig);
}

TEST(ErrorRecovery, OverflowEndsWithTheUnrecoverableMessage) {
  PanelRig rig;
  rig.link.standing_reply = kReply;
  rig.keyboard.TypeAt(10, "x");
  // No resume key is scripted: an overflow ends the run with 1 instead of prompting.
  rig.link.At(2000, [&] { rig.link.fail_at_boundary = kReceiveOverflow; });
  EXPECT_EQ(rig.Run(), 1);
  EXPECT_EQ(rig.Text(15, 20, static_cast<int>(kUnrecoverable.size())), kUnrecoverable);
  EXPECT_EQ(rig.Text(16, 29, static_cast<int>(kRerun.size())), kRerun);
  // The two lines go into closing_messages as well as onto the screen, in the same order.
  EXPECT_EQ(rig.p.closing_messages, (std::vector<std::string>{kUnrecoverable, kRerun}));
  EXPECT_FALSE(rig.link.open());
  EXPECT_EQ(rig.p.StartupPasses, 0);  // the program state was reset
  EXPECT_EQ(rig.p.FreqText, "");
}

TEST(ErrorRecovery, AFailureWhileTheHandlerRunsEndsTheProgram) {
  PanelRig rig;
  rig.link.interface_off = true;
  // The time-out handler closes the link, and this makes that close fail too. The second failure
  // must not lead to another prompt, so the key at 3000 resumes nothing and the connection count
  // stays at 1.
  rig.link.fail_on_close_number = kDeviceTimeout;
  rig.keyboard.TypeAt(10, "x");
  rig.keyboard.TypeAt(3000, "x");
  EXPECT_EQ(rig.Run(), 1);
  EXPECT_EQ(rig.Text(15, 20, static_cast<int>(kUnrecoverable.size())), kUnrecoverable);
  EXPECT_EQ(rig.link.connects, 1);
}

}  // namespace
}  // namespace cat940::testing
