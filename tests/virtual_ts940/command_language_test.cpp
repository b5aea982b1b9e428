// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "link/formats.h"
#include "virtual_ts940/virtual_ts940.h"

namespace cat940 {
namespace {

// Drives the simulated transceiver through its text commands: commands ending in semicolons go in
// through Feed, and TakeOutput hands back the answers as one string. A set command answers
// nothing, a query answers with its record and a refused command answers "?;", so comparing the
// whole string also shows that nothing extra was sent. This constant is the full reply of an
// untouched transceiver, with VFO A at 14 200 000 Hz, and the refusal test uses it again to show
// that nothing moved.
constexpr std::string_view kStartReply = "LK0;HD0;MS0;IF0001420000000000+00000010002000    ;";

// Answers left over from an earlier Feed would come out here as well; set commands leave none, so
// after them the result belongs to these commands alone.
std::string Ask(VirtualTs940& rig, std::string_view commands) {
  rig.Feed(commands);
  return rig.TakeOutput();
}

std::string StatusOf(VirtualTs940& rig) { return Ask(rig, std::string(kStatusQuery) + "\r"); }

TEST(VirtualTs940Answers, StatusReplyOfTheStartState) {
  VirtualTs940 rig;
  const std::string reply = StatusOf(rig);
  ASSERT_EQ(reply, kStartReply);
  // Read the way the panel reads it.
  EXPECT_EQ(SliceOf(reply, kFlagsSlice), "LK0;HD0;MS0");
  // The seven digits count units of 10 Hz: 14 200 000 Hz is sent as 00014200000, and without its
  // first three digits and its last one that reads 1420000.
  EXPECT_EQ(SliceOf(reply, kFreqDigitsSlice), "1420000");
  EXPECT_EQ(SliceOf(reply, kStatusFieldSlice), "+00000010002000");
  EXPECT_EQ(DigitAt(reply, reply::kFunction), 0);
  EXPECT_EQ(DigitAt(reply, reply::kTransmit), 0);
}

TEST(VirtualTs940Answers, InformationRecordIsTheStatusReplyWithoutItsFlags) {
  VirtualTs940 rig;
  const std::string record = Ask(rig, "IF;");
  EXPECT_EQ(record.size(), static_cast<std::size_t>(kInfoRecordLength));
  EXPECT_EQ(record, kStartReply.substr(kInfoRecordShift));
}

TEST(VirtualTs940Answers, QueriesOtherProgramsSend) {
  VirtualTs940 rig;
  EXPECT_EQ(Ask(rig, "ID;"), "ID001;");
  EXPECT_EQ(Ask(rig, "FA;FB;"), "FA00014200000;FB00007050000;");
  EXPECT_EQ(Ask(rig, "AI;"), "AI0;");
  EXPECT_EQ(Ask(rig, "AI0;"), "");
  EXPECT_EQ(Ask(rig, "LK;HD;MS;"), "LK0;HD0;MS0;");
}

TEST(VirtualTs940Answers, CarriageReturnsAndLineFeedsBetweenCommandsAreIgnored) {
  VirtualTs940 rig;
  EXPECT_EQ(Ask(rig, "\r\nLK;\rHD;\r\n\r"), "LK0;HD0;");
  // Blank lines must not count as empty commands, whereas a lone ";" is refused.
  EXPECT_EQ(rig.commands_refused(), 0);
}

TEST(VirtualTs940Answers, SetCommandsShowInTheStatusReply) {
  struct Case {
    const char* command;
    int position;  // in the status reply
    char shown;
  };
  const Case cases[] = {
      {"LK1;", reply::kLock, '1'},     {"HD1;", reply::kHold, '1'},
      {"RT1;", reply::kRit, '1'},      {"XT1;", reply::kXit, '1'},
      {"TX;", reply::kTransmit, '1'},  {"MD3;", reply::kMode, '3'},
      {"FN1;", reply::kFunction, '1'}, {"FN2;", reply::kFunction, '2'},
      {"SP1;", reply::kSplit, '1'},    {"MC305;", reply::kBank, '3'},
      {"MC305;", reply::kChannel, '5'}, {"MS1;", reply::kMemScan, '1'},
      {"SC1;", reply::kProgScan, '1'}, {"RU;", kReplyOffsetSlice.last - 1, '1'},
      {"RD;", kReplyOffsetSlice.first, '-'},
  };
  // One RU makes the offset +0010, so its '1' stands one place before the slice's last character;
  // one RD makes it -0010, which shows in the sign at the first.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    VirtualTs940 rig;
    EXPECT_EQ(Ask(rig, c.command), "");
    EXPECT_EQ(CharAt(StatusOf(rig), c.position), c.shown);
  }
}

TEST(VirtualTs940Answers, FrequencyAndModeFollowTheFunction) {
  VirtualTs940 rig;
  rig.Feed("FA00003762500;FB00021300000;MD1;");
  EXPECT_EQ(SliceOf(StatusOf(rig), kFreqDigitsSlice), "0376250");
  // MD acts on whatever FN has selected, so mode 5 lands on VFO B and not on VFO A.
  rig.Feed("FN1;MD5;");
  std::string reply = StatusOf(rig);
  EXPECT_EQ(SliceOf(reply, kFreqDigitsSlice), "2130000");
  EXPECT_EQ(CharAt(reply, reply::kMode), '5');
  rig.Feed("MC103;FN2;");  // bank 1, channel 3 holds 7 050.00 kHz LSB
  reply = StatusOf(rig);
  EXPECT_EQ(SliceOf(reply, kFreqDigitsSlice), "0705000");
  EXPECT_EQ(CharAt(reply, reply::kMode), '1');
  rig.Feed("FN0;");
  // MD without a digit is refused, yet the FA behind it in the same string is still answered, and
  // VFO A has kept its frequency through both changes of function.
  EXPECT_EQ(Ask(rig, "MD;FA;"), "?;FA00003762500;");
}

TEST(VirtualTs940Answers, MemoryRecordIsLaidOutLikeTheMemoryWrite) {
  VirtualTs940 rig;
  EXPECT_EQ(Ask(rig, "MR0103;"), "MR010300007050000100000;");
  // After MW come 0409 for bank 4, channel 9, then eleven digits in Hz, so 2999999 becomes
  // 00029999990, then mode 3 and five zeros.
  const std::string write = MemoryWriteCommand(4, 9, FrequencyFromDigits("2999999"), 3);
  ASSERT_EQ(write, "MW040900029999990300000;");
  EXPECT_EQ(Ask(rig, write), "");
  std::string record = Ask(rig, "MR0409;");
  EXPECT_EQ(record, "MR040900029999990300000;");
  EXPECT_EQ(SliceOf(record, kMemoryFreqDigitsSlice), "2999999");
  EXPECT_EQ(DigitAt(record, kMemoryModePosition), 3);
  EXPECT_EQ(Ask(rig, "MR0305;"), "MR030500000000000000000;");  // an empty channel
}

TEST(VirtualTs940Answers, MalformedOrUnknownCommandsAreRefusedAndChangeNothing) {
  const char* junk[] = {
      "XX;", "lk;", "LK2;", "LK10;", "FA123;", "FA0001420000A;", "FA00030005000;",
      "FA00000100000;", "MD0;", "MD7;", "FN3;", "MC503;", "MC0;", "MR0503;",
      "VB31;", "SL99;", "SHx5;", "AT0;", "AI1;", "TX1;", "MW050300007050000100000;",
      "MW020300007050000700000;", "MW020300007050000112345;", ";", "F;",
      "FA000000000000000000000000000000000000000000000;",
  };
  // Well-formed commands are refused too when a value is out of range, such as 30.005 MHz, mode 7
  // or bank 5. The closing carriage return adds no second answer.
  for (const char* command : junk) {
    SCOPED_TRACE(command);
    VirtualTs940 rig;
    const std::string before = rig.Describe();
    EXPECT_EQ(Ask(rig, std::string(command) + "\r"), "?;");
    EXPECT_EQ(rig.Describe(), before);
    EXPECT_EQ(StatusOf(rig), kStartReply);
  }
}

TEST(VirtualTs940Answers, OffsetStepsIn10HzWithinTheLimitAndClears) {
  VirtualTs940 rig;
  rig.Feed("RU;RU;RU;");
  EXPECT_EQ(SliceOf(StatusOf(rig), kReplyOffsetSlice), "+0030");
  for (int i = 0; i < 1200; ++i) rig.Feed("RU;");
  EXPECT_EQ(SliceOf(StatusOf(rig), kReplyOffsetSlice), "+9990");
  // Going from +9990 to -9990 takes 1998 steps; the other 502 are dropped, not saved up, which is
  // why a single RU then gives -9980.
  for (int i = 0; i < 2500; ++i) rig.Feed("RD;");
  EXPECT_EQ(SliceOf(StatusOf(rig), kReplyOffsetSlice), "-9990");
  rig.Feed("RU;");
  EXPECT_EQ(SliceOf(StatusOf(rig), kReplyOffsetSlice), "-9980");
  rig.Feed("RC;");
  EXPECT_EQ(SliceOf(StatusOf(rig), kReplyOffsetSlice), "+0000");
}

TEST(VirtualTs940Answers, FilterSettingsAreStoredUntilControlsGoBackToNormal) {
  VirtualTs940 rig;
  rig.Feed("VB05;SL00;SH30;AT1;");
  EXPECT_EQ(rig.state().vbt, 5);
  EXPECT_EQ(rig.state().slope_low, 0);
  EXPECT_EQ(rig.state().slope_high, 30);
  EXPECT_EQ(rig.state().tuner_starts, 1);
  rig.Feed("LO;");
  EXPECT_FALSE(rig.state().vbt || rig.state().slope_low || rig.state().slope_high);
}

TEST(VirtualTs940Answers, SwitchedOffItNeitherReadsNorAnswers) {
  VirtualTs940 rig;
  // Half a command is waiting when the power goes. Had it been kept, the later "LK;" would
  // complete "LKLK;" and be refused instead of answering LK0.
  rig.Feed("LK");
  rig.SwitchOff();
  rig.Feed(";FN1;IF;");
  EXPECT_EQ(rig.TakeOutput(), "");
  EXPECT_EQ(rig.state().function, Function::kVfoA);
  rig.SwitchOn();
  EXPECT_EQ(Ask(rig, "LK;"), "LK0;");
}

TEST(VirtualTs940FrontPanel, ActionsChangeTheStateAndSendNothing) {
  VirtualTs940 rig;
  EXPECT_EQ(rig.FrontPanel("FA00007050000;"), "");
  // FrontPanel returns answers and refusals to its caller, so nothing is left for TakeOutput,
  // while the state it changes is the one a later status query reports.
  EXPECT_EQ(rig.FrontPanel("TX;IF;"), "IF0000705000000000+00000010012000    ;");
  EXPECT_TRUE(rig.state().transmit);
  EXPECT_EQ(rig.FrontPanel("nonsense"), "?;");
  EXPECT_EQ(rig.FrontPanel("MD9;"), "?;");
  EXPECT_FALSE(rig.HasOutput());
  EXPECT_EQ(SliceOf(StatusOf(rig), kFreqDigitsSlice), "0705000");
}

}  // namespace
}  // namespace cat940
