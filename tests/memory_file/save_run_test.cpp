// SPDX-License-Identifier: GPL-3.0-or-later
// The save against the virtual TS-940S on the serial line, in virtual time.

#include <gtest/gtest.h>

#include <string>

#include "memory_file/memory_runs.h"
#include "rig_doubles.h"

namespace cat940::testing {
namespace {

TEST(SaveMemories, ReadsEveryChannelInOrderAsTheRigHoldsIt) {
  RigOnTheLine line;
  line.Memory({3, 7}) = Channel{7'050'010, 3};
  line.Memory({4, 9}) = Channel{29'999'990, 6};

  const auto saved = SaveMemories(line.channels, line.out);

  ASSERT_TRUE(saved.has_value());
  ASSERT_EQ(saved->size(), 40u);
  std::string expected_traffic;
  for (int i = 0; i < 40; ++i) {
    const StoredChannel& c = (*saved)[static_cast<std::size_t>(i)];
    EXPECT_EQ(c.id, ChannelAt(i));
    const Channel& held = line.Memory(c.id);
    const ChannelContents expected = held.freq_hz == 0
                                         ? ChannelContents::Empty()
                                         : ChannelContents::Stored(held.freq_hz, held.mode);
    EXPECT_EQ(c.contents, expected) << DescribeChannel(c.id);
    expected_traffic +=
        "MR0" + std::to_string(c.id.bank) + "0" + std::to_string(c.id.channel) + ";\r";
  }
  EXPECT_EQ((*saved)[27].contents, ChannelContents::Stored(7'050'010, 3));
  EXPECT_EQ((*saved)[39].contents, ChannelContents::Stored(29'999'990, 6));
  EXPECT_TRUE((*saved)[12].contents.empty);
  EXPECT_EQ(line.port.sent(), expected_traffic);
  ASSERT_EQ(line.out.progress.size(), 40u);
  EXPECT_EQ(line.out.progress.front(), "channel 1 of 40");
  EXPECT_EQ(line.out.progress.back(), "channel 40 of 40");
  EXPECT_TRUE(line.out.complaints.empty());
}

// The rig tunes in 10 Hz steps; a record with a 1 Hz digit is not one it sent as it is, and a
// file holding it would be refused by the load.
TEST(SaveMemories, AChannelWithAOneHertzDigitIsNotSaved) {
  RigOnTheLine line;
  line.Memory({2, 4}) = Channel{7'050'005, 1};

  EXPECT_FALSE(SaveMemories(line.channels, line.out).has_value());

  EXPECT_EQ(line.out.complaints,
            std::vector<std::string>{"bank 2 channel 4 could not be read: a channel holding "
                                     "7050005 Hz, mode 1, which no memory file can hold (3 "
                                     "tries); nothing saved"});
}

struct LineFaultCase {
  const char* name;
  std::function<void(VirtualSerialPort&)> fault;
};
void PrintTo(const LineFaultCase& c, std::ostream* os) { *os << c.name; }

class SaveOverAFaultyAnswer : public ::testing::TestWithParam<LineFaultCase> {};

// The first answer is spoilt; the read is made again and the save goes on.
TEST_P(SaveOverAFaultyAnswer, ReadsTheChannelAgain) {
  RigOnTheLine line;
  // Set before the save starts, so the fault falls on the answer for bank 1 channel 0.
  GetParam().fault(line.port);

  const auto saved = SaveMemories(line.channels, line.out);

  ASSERT_TRUE(saved.has_value());
  // Two sends are the spoilt try and its repeat; the single send for the next channel shows that
  // the fault was used up and only the spoilt read was repeated.
  EXPECT_EQ(line.Sent("MR0100;"), 2);
  EXPECT_EQ(line.Sent("MR0101;"), 1);
  EXPECT_EQ((*saved)[0].contents, ChannelContents::Stored(14'350'000, 2));
}

// The name becomes part of the test's name, so it must be unique here and hold no spaces or
// dashes.
INSTANTIATE_TEST_SUITE_P(
    Faults, SaveOverAFaultyAnswer,
    ::testing::Values(LineFaultCase{"CutShort", [](VirtualSerialPort& p) { p.CutNextAnswer(12); }},
                      LineFaultCase{"GarbledStart", [](VirtualSerialPort& p) { p.GarbleNext(1); }},
                      LineFaultCase{
                          "FramingError",
                          [](VirtualSerialPort& p) { p.InjectLineFault(LineFault::kFraming); }}),
    [](const auto& info) { return std::string(info.param.name); });

struct PiecesCase {
  const char* name;
  int answer_delay_ms;
  int piece_chars;
  int gap_ms;
};
void PrintTo(const PiecesCase& c, std::ostream* os) { *os << c.name; }

class SaveOverALineInPieces : public ::testing::TestWithParam<PiecesCase> {};

// A record that arrives in pieces with gaps between them (a USB adapter's latency timer, a
// network link's packets) is taken once it is whole, however many pieces, within the read's
// limit: each channel is read once, as the rig holds it.
TEST_P(SaveOverALineInPieces, ReadsEachChannelOnce) {
  RigOnTheLine line;
  line.Memory({3, 7}) = Channel{7'050'010, 3};
  line.port.SetAnswerDelayMs(GetParam().answer_delay_ms);
  line.port.SendAnswersInPieces(GetParam().piece_chars, GetParam().gap_ms);

  const auto saved = SaveMemories(line.channels, line.out);

  ASSERT_TRUE(saved.has_value()) << line.out.complaints.front();
  for (int i = 0; i < kMemoryChannelCount; ++i) {
    const ChannelId id = ChannelAt(i);
    EXPECT_EQ(line.Sent("MR0" + std::to_string(id.bank) + "0" + std::to_string(id.channel) + ";"),
              1)
        << DescribeChannel(id);
  }
  EXPECT_EQ((*saved)[0].contents, ChannelContents::Stored(14'350'000, 2));
  EXPECT_EQ((*saved)[27].contents, ChannelContents::Stored(7'050'010, 3));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SaveOverALineInPieces,
    ::testing::Values(PiecesCase{"UsbLatencyTimer", 4, 3, 16},
                      PiecesCase{"NetworkPackets", 60, 10, 136},
                      PiecesCase{"ManySmallPieces", 4, 2, 40},
                      PiecesCase{"LateRigInPieces", 400, 8, 60}),
    [](const auto& info) { return std::string(info.param.name); });

// Pieces whose gaps outlast the read's limit make no record: the save ends naming the channel,
// and the late rest of one answer is never taken as the next.
TEST(SaveMemories, PiecesBeyondTheLimitAreNoRecord) {
  RigOnTheLine line;
  line.port.SendAnswersInPieces(4, kMemoryAnswerTimeoutMs / 2);

  EXPECT_FALSE(SaveMemories(line.channels, line.out).has_value());

  ASSERT_EQ(line.out.complaints.size(), 1u);
  EXPECT_TRUE(line.out.complaints[0].starts_with("bank 1 channel 0 could not be read: "))
      << line.out.complaints[0];
  EXPECT_EQ(line.Sent("MR0101;"), 0);
}

class RigStopsHalfWay : public ::testing::TestWithParam<StopCase> {};

TEST_P(RigStopsHalfWay, SaveEndsNamingTheChannelAndSavesNothing) {
  RigOnTheLine line;
  FaultAt faulty(line.channels);
  // Twenty reads, banks 1 and 2, pass untouched first. The action runs once, but the stop it
  // brings lasts, so the repeated tries fail as well.
  faulty.at_read = 21;  // bank 3 channel 0
  faulty.act = [&] { GetParam().stop(line); };

  EXPECT_FALSE(SaveMemories(faulty, line.out).has_value());

  ASSERT_EQ(line.out.complaints.size(), 1u);
  EXPECT_EQ(line.out.complaints[0], "bank 3 channel 0 could not be read: " + GetParam().complaint +
                                        " (3 tries); nothing saved");
  // The save must give up at the failed channel and not go on to ask for the next one.
  EXPECT_EQ(line.Sent("MR0301;"), 0);
}

INSTANTIATE_TEST_SUITE_P(Stops, RigStopsHalfWay,
                         ::testing::Values(StopCase{"AnswersStop", StopAnswering, kNoAnswer},
                                           StopCase{"InterfaceOff", SwitchInterfaceOff, kNotSent},
                                           StopCase{"DeviceGone",
                                                    [](RigOnTheLine& l) { l.port.Vanish(); },
                                                    "the serial device is gone"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The rig's refusal of the last write may come in after the next read has gone out; it is not
// that read's answer, and neither is what waited on the line before the read.
TEST(SerialMemoryChannels, TakeOnlyTheRecordAnsweringTheRead) {
  RigOnTheLine line;
  line.port.Arrive("MR010900007000000100000;");
  // Lets virtual time pass so that the record for channel 9 is already waiting when the read of
  // channel 0 begins.
  line.clock.SleepMs(100);
  line.port.ArriveAt(line.clock.NowMs() + 5, "?;");

  const ChannelRead read = line.channels.Read({1, 0});

  EXPECT_TRUE(read.ok) << read.problem;
  EXPECT_EQ(read.contents, ChannelContents::Stored(14'350'000, 2));
}

TEST(SerialMemoryChannels, ARefusedReadIsToldAsSuch) {
  RigOnTheLine line;
  // Holds the rig's own answer back for 60 s, so the refusal arriving after 20 ms is what the read
  // meets first.
  line.port.SetAnswerDelayMs(60'000);
  line.port.ArriveAt(line.clock.NowMs() + 20, "?;");

  const ChannelRead read = line.channels.Read({1, 0});

  EXPECT_FALSE(read.ok);
  EXPECT_EQ(read.problem, "the rig refused the read (\"?;\")");
}

}  // namespace
}  // namespace cat940::testing
