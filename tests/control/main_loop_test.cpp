// SPDX-License-Identifier: GPL-3.0-or-later
// The main loop of cat940 against the scripted transceiver: which replies are decoded, in which
// order the slices are shown, and the VFO box echo.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "link/formats.h"
#include "support/panel_fixture.h"

namespace cat940::testing {
namespace {

// Feeds a started panel a scripted row of status replies and reads the fields it leaves on the
// screen. RunWithReplies answers one poll with one reply and ends the run when they are used up,
// so the number and order of the replies decide how far the decoding gets. A pass that finds a new
// frequency shows it and stops there; flags, offset and VFO follow from the next reply with that
// same frequency. That is why several tests give a reply twice.
constexpr std::string_view kLockMessage = "Selected keys will be locked out at this time!";

// VFO A at 3.762.50 LSB, as the synchronisation read it.
StatusReply VfoA() { return StatusReply().Frequency(3'762'500).Mode(1).Function(0).Bank(1).Channel(8); }

// The panel after start-up polls these replies, one per pass, and stops when they are used up.
PanelRig& RunWithReplies(PanelRig& rig, const std::vector<std::string>& replies) {
  rig.keyboard.TypeAt(10, "x");  // the title key, once the title waits
  rig.link.replies.assign(replies.begin(), replies.end());
  EXPECT_EQ(rig.Run(), kScriptEnded);
  return rig;
}

// Ten columns, 27 to 36, right-aligned: 3.765.00 comes with two blanks in front and 14.200.00 with
// one.
std::string FreqField(const PanelRig& rig) { return rig.Text(5, 27, 10); }

struct ValidityCase {
  const char* name;
  std::string reply;
  bool decoded;
};

void PrintTo(const ValidityCase& c, std::ostream* os) { *os << c.name; }

class ValidityTest : public ::testing::TestWithParam<ValidityCase> {};

TEST_P(ValidityTest, OnlyWholeRepliesAreDecoded) {
  PanelRig rig;
  // The first reply brings the frequency and ends its pass, the second brings RIT.
  RunWithReplies(rig, {GetParam().reply, GetParam().reply});
  if (GetParam().decoded) {
    EXPECT_EQ(FreqField(rig), " 14.200.00");
    EXPECT_EQ(rig.Text(4, 44, 3), "RIT");
  } else {
    // Start-up fills the VFO box but leaves this field blank, so blanks here mean that neither
    // reply was decoded.
    EXPECT_EQ(FreqField(rig), std::string(10, ' '));
    EXPECT_EQ(rig.Text(4, 44, 3), "   ");
  }
}

// The cases below cut or alter this text by index, counted from 0: 0 holds the leading L, 18 a
// digit of the frequency, 41 the mode. The altered ones keep the full length, so their content
// must get them refused.
const std::string kRitReply = StatusReply().Rit(true);

INSTANTIATE_TEST_SUITE_P(
    Replies, ValidityTest,
    ::testing::Values(ValidityCase{"Whole", kRitReply, true},
                      ValidityCase{"FortyFive", kRitReply.substr(0, 45), false},
                      ValidityCase{"FortyNine", kRitReply.substr(0, 49), false},
                      ValidityCase{"FrequencyDigitGarbled",
                                   kRitReply.substr(0, 18) + "#" + kRitReply.substr(19), false},
                      ValidityCase{"ModeGarbled",
                                   kRitReply.substr(0, 41) + "?" + kRitReply.substr(42), false},
                      ValidityCase{"NotStartingWithL", "K" + kRitReply.substr(1), false},
                      ValidityCase{"Empty", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MainLoop, AChangedFrequencyEndsThePassAndTheFlagsFollowFromTheNextReply) {
  const std::string before = VfoA();
  const std::string after = VfoA().Frequency(3'765'000).Lock(true);
  {
    PanelRig rig;
    // The third reply brings 3.765.00 and ends the pass before its lock flag is looked at.
    RunWithReplies(rig, {before, before, after});
    EXPECT_EQ(FreqField(rig), "  3.765.00");
    EXPECT_EQ(rig.Text(4, 17, 6), "      ");
  }
  {
    PanelRig rig;
    // The repeated reply has no new frequency, so this pass goes on to the lock and its message.
    RunWithReplies(rig, {before, before, after, after});
    EXPECT_EQ(rig.Text(4, 17, 6), "F.LOCK");
    EXPECT_EQ(rig.Text(15, 15, kLockMessage.size()), kLockMessage);
  }
}

TEST(MainLoop, FrequencyFieldIsMagentaAndEndsAtColumn36) {
  PanelRig rig;
  RunWithReplies(rig, {StatusReply().Frequency(500'000)});
  EXPECT_EQ(rig.Text(5, 28, 9), "   500.00");
  EXPECT_EQ(rig.Colour(5, 36), 13);
  // The colour for later writing must be back at 7, or the next text would come out in magenta.
  EXPECT_EQ(rig.p.screen.Colour(), 7);
}

TEST(MainLoop, AnUnchangedReplyRedrawsNothing) {
  PanelRig rig;
  const std::string reply = VfoA();
  rig.link.At(2000, [&] {
    // Marks on the decoded fields: an idle panel must not write them again.
    rig.p.screen.Write(5, 27, "##########");
    rig.p.screen.Write(4, 44, "###");
  });
  // Polls must keep getting this one reply, since the run ends by time, a second after the marks
  // are set, and not by running out of replies.
  rig.link.standing_reply = reply;
  rig.keyboard.TypeAt(10, "x");
  rig.keyboard.EndScriptAt(3000);
  EXPECT_EQ(rig.Run(), kScriptEnded);
  EXPECT_EQ(FreqField(rig), "##########");
  EXPECT_EQ(rig.Text(4, 44, 3), "###");
}

TEST(MainLoop, VfoBoxShowsBothVfosAfterStartUpAndSwapsWhenTheVfoChanges) {
  PanelRig rig;
  RunWithReplies(rig, {});  // start-up only
  // The upper row holds the VFO not in use, the lower row the one in use.
  EXPECT_EQ(rig.Text(4, 53, 16), "V-B 14.140.00 US");
  EXPECT_EQ(rig.Text(5, 53, 16), "V-A  3.762.50 LS");

  PanelRig switched;
  const std::string vfo_b = StatusReply().Frequency(14'140'000).Mode(2).Function(1).Bank(1).Channel(8);
  // vfo_b is given twice: the first brings 14.140.00, the second the change of VFO that swaps the
  // rows.
  RunWithReplies(switched, {VfoA(), VfoA(), vfo_b, vfo_b});
  EXPECT_EQ(switched.Text(4, 53, 16), "V-A  3.762.50 LS");
  EXPECT_EQ(switched.Text(5, 53, 16), "V-B 14.140.00 US");
  EXPECT_EQ(switched.Text(19, 39, 1), "A");
}

TEST(MainLoop, NewFrequencyIsEchoedIntoTheVfoBoxOnceStartUpIsOver) {
  PanelRig rig;
  // Two replies with the known frequency take the panel past start-up; the third then changes the
  // lower row of the box.
  RunWithReplies(rig, {VfoA(), VfoA(), VfoA().Frequency(3'700'000)});
  EXPECT_EQ(rig.Text(5, 53, 16), "V-A  3.700.00 LS");
  EXPECT_EQ(rig.Text(4, 53, 16), "V-B 14.140.00 US");

  // The first poll's frequency comes before the third decode: no echo yet.
  PanelRig early;
  RunWithReplies(early, {VfoA().Frequency(3'700'000)});
  EXPECT_EQ(early.Text(5, 53, 16), "V-A  3.762.50 LS");
}

TEST(MainLoop, NoEchoWhileTheMemoryFunctionIsOn) {
  PanelRig rig;
  const StatusReply memory = StatusReply().Frequency(7'050'000).Mode(1).Function(2).Bank(2).Channel(3);
  // The memory reply is given twice so that function 2 is already known when 7.060.00 arrives. A
  // copy is altered because memory itself is const.
  RunWithReplies(rig, {memory, memory, StatusReply(memory).Frequency(7'060'000)});
  EXPECT_EQ(FreqField(rig), "  7.060.00");
  EXPECT_EQ(rig.Text(5, 53, 16).find("7.060.00"), std::string::npos);
}

// The offset is given in hertz and shown in kilohertz: -125 becomes -0.125, and 125 gets a blank
// where the sign would stand.
struct OffsetCase {
  const char* name;
  std::vector<std::string> replies;
  std::string shown;
};

void PrintTo(const OffsetCase& c, std::ostream* os) { *os << c.name; }

class OffsetTest : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(OffsetTest, OffsetIsShownAt5_45) {
  PanelRig rig;
  RunWithReplies(rig, GetParam().replies);
  EXPECT_EQ(rig.Text(5, 45, 6), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Offsets, OffsetTest,
    ::testing::Values(
        // The two start-up decodes do not write a zero offset.
        OffsetCase{"ZeroNotDuringStartUp", {}, "      "},
        OffsetCase{"ZeroOncePolling", {VfoA(), VfoA()}, " 0.000"},
        OffsetCase{"Negative", {VfoA(), VfoA().Offset(-125)}, "-0.125"},
        OffsetCase{"Positive", {VfoA(), VfoA().Offset(125).Rit(true)}, " 0.125"}),
    [](const auto& info) { return std::string(info.param.name); });

struct MessageCase {
  const char* name;
  std::vector<std::string> replies;
  bool message_shown;
};

void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }

class LockMessageTest : public ::testing::TestWithParam<MessageCase> {};

TEST_P(LockMessageTest, LockOutMessageStandsWhileLockOrTransmitIsOn) {
  PanelRig rig;
  // These two bring the panel to a settled 3.762.50, so the flags of each reply that follows are
  // decoded in its own pass.
  std::vector<std::string> replies = {VfoA(), VfoA()};
  replies.insert(replies.end(), GetParam().replies.begin(), GetParam().replies.end());
  RunWithReplies(rig, replies);
  EXPECT_EQ(rig.Text(15, 15, kLockMessage.size()),
            GetParam().message_shown ? std::string(kLockMessage) : std::string(kLockMessage.size(), ' '));
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, LockMessageTest,
    ::testing::Values(
        MessageCase{"TransmitOn", {VfoA().Transmit(true)}, true},
        MessageCase{"TransmitOffAgain", {VfoA().Transmit(true), VfoA()}, false},
        MessageCase{"LockOnTransmitOff", {VfoA().Lock(true).Transmit(true), VfoA().Lock(true)}, true},
        MessageCase{"TransmitOnLockOff", {VfoA().Lock(true).Transmit(true), VfoA().Transmit(true)}, true},
        MessageCase{"BothOff", {VfoA().Lock(true).Transmit(true), VfoA().Lock(true), VfoA()}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MainLoop, PollsOnlyWithTheStatusQueryAndEmptiesTheBufferAfterEachPass) {
  PanelRig rig;
  RunWithReplies(rig, {VfoA(), VfoA(), VfoA()});
  const std::vector<std::string> commands = rig.link.Commands();
  // Nine is six synchronisation commands and three polls. It is an assertion because end() - 3
  // below needs at least three entries.
  ASSERT_GE(commands.size(), 9u);
  const std::vector<std::string> polls(commands.end() - 3, commands.end());
  EXPECT_EQ(polls, std::vector<std::string>(3, std::string(kStatusQuery)));
  EXPECT_EQ(rig.p.ReplyBuffer, "");
}

}  // namespace
}  // namespace cat940::testing
