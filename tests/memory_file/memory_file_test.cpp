// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory_file/memory_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cat940 {
namespace {

// A text the reader must accept and the channels it must give, in file order. The name becomes
// part of the test's name, so it may hold only letters, digits and underscores.
struct GoodFile {
  const char* name;
  std::string text;
  std::vector<StoredChannel> channels;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name instead of dumping
// the struct's bytes.
void PrintTo(const GoodFile& c, std::ostream* os) { *os << c.name; }

// Mode codes run from 1 to 6 for LSB, USB, CW, FM, AM and FSK, so 2 is USB.
const ChannelContents kUsb14 = ChannelContents::Stored(14'350'000, 2);

class GoodFiles : public ::testing::TestWithParam<GoodFile> {};

TEST_P(GoodFiles, ReadAsWritten) {
  const MemoryFile file = ReadMemoryFile(GetParam().text);
  // The streamed text is evaluated only when the assertion fails, so front() is not called on the
  // empty fault list of a usable file.
  ASSERT_TRUE(file.usable()) << file.faults.front().line << ": " << file.faults.front().what;
  // Stops the test on a difference in size, since the loop below indexes both lists with one
  // counter.
  ASSERT_EQ(file.channels.size(), GetParam().channels.size());
  for (std::size_t i = 0; i < file.channels.size(); ++i) {
    EXPECT_EQ(file.channels[i].id, GetParam().channels[i].id) << i;
    EXPECT_EQ(file.channels[i].contents, GetParam().channels[i].contents) << i;
  }
}

// A header alone is a usable file with no channels. Both range edges, 150000 and 29999990 Hz, are
// accepted. In the last case the byte order mark is a string literal of its own because a hex
// escape takes in every hex digit that follows: joined up, the b and a of "bank" would become part
// of \xBF. The mark before "#" needs no such split.
INSTANTIATE_TEST_SUITE_P(
    Texts, GoodFiles,
    ::testing::Values(
        GoodFile{"HeaderOnly", "bank channel hertz mode\n", {}},
        GoodFile{"ChannelAndEmpty",
                 "bank channel hertz mode\n1 0 14350000 USB\n4 9 empty\n",
                 {{{1, 0}, kUsb14}, {{4, 9}, ChannelContents::Empty()}}},
        GoodFile{"CommentsBlanksTabsAndCrLf",
                 "# saved today\r\n\r\n  bank  channel\thertz mode # columns\r\n"
                 "\t1 0   14350000 USB   # 20 m\r\n#4 9 empty\n",
                 {{{1, 0}, kUsb14}}},
        GoodFile{"ModeInAnyCaseAndNoFinalLineEnd",
                 "bank channel hertz mode\n2 3 7050000 lsb\n2 4 10120000 Cw",
                 {{{2, 3}, ChannelContents::Stored(7'050'000, 1)},
                  {{2, 4}, ChannelContents::Stored(10'120'000, 3)}}},
        GoodFile{"RangeEdgesAndEveryMode",
                 "bank channel hertz mode\n1 1 150000 LSB\n1 2 29999990 USB\n1 3 3500000 CW\n"
                 "1 4 29600000 FM\n1 5 5000000 AM\n1 6 14070000 FSK\n",
                 {{{1, 1}, ChannelContents::Stored(150'000, 1)},
                  {{1, 2}, ChannelContents::Stored(29'999'990, 2)},
                  {{1, 3}, ChannelContents::Stored(3'500'000, 3)},
                  {{1, 4}, ChannelContents::Stored(29'600'000, 4)},
                  {{1, 5}, ChannelContents::Stored(5'000'000, 5)},
                  {{1, 6}, ChannelContents::Stored(14'070'000, 6)}}},
        GoodFile{"ByteOrderMarkBeforeTheComment",
                 "\xEF\xBB\xBF# saved by hand\r\nbank channel hertz mode\r\n1 0 14350000 USB\r\n",
                 {{{1, 0}, kUsb14}}},
        GoodFile{"ByteOrderMarkBeforeTheHeader",
                 "\xEF\xBB\xBF" "bank channel hertz mode\n1 0 14350000 USB\n",
                 {{{1, 0}, kUsb14}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A channel line with one fault and the exact message it must bring.
struct BadLine {
  const char* name;
  std::string line;  // after the header, on line 2
  std::string fault;
};

void PrintTo(const BadLine& c, std::ostream* os) { *os << c.name; }

class BadLines : public ::testing::TestWithParam<BadLine> {};

// The whole file is refused, with the line and what is wrong; the good line after it does not
// make it usable.
TEST_P(BadLines, RefuseTheFileNamingTheLine) {
  const MemoryFile file =
      ReadMemoryFile("bank channel hertz mode\n" + GetParam().line + "\n1 0 14350000 USB\n");
  EXPECT_FALSE(file.usable());
  // Exactly one fault: one bad line brings one message, and the good line brings none. It also
  // guards the indexing below.
  ASSERT_EQ(file.faults.size(), 1u);
  EXPECT_EQ(file.faults[0].line, 2);
  EXPECT_EQ(file.faults[0].what, GetParam().fault);
}

// The range is judged before the 10 Hz step: 29999991 breaks both rules and is told as out of
// range, while 14070005 lies in range and is told for its last digit. The twenty-digit number does
// not fit in 64 bits and must be refused, not wrapped round. Unprintable bytes come back as \x
// escapes, so a message cannot send control sequences to the terminal. The Binary text gives its
// length, 10: four characters, two raw bytes, then four more.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadLines,
    ::testing::Values(
        BadLine{"FrequencyBelowRange", "1 1 149990 LSB",
                "frequency 149990 Hz is outside 0.15 to 29.99999 MHz"},
        BadLine{"FrequencyAboveRange", "1 1 29999991 USB",
                "frequency 29999991 Hz is outside 0.15 to 29.99999 MHz"},
        BadLine{"OneHertzDigit", "1 1 14070005 FSK",
                "frequency 14070005 Hz has a 1 Hz digit (the rig tunes in 10 Hz steps)"},
        BadLine{"FrequencyZero", "1 1 0 USB", "frequency 0 Hz is outside 0.15 to 29.99999 MHz"},
        BadLine{"FrequencyHuge", "1 1 99999999999999999999 USB",
                "frequency '99999999999999999999' is not a whole number of hertz"},
        BadLine{"FrequencyInMegahertz", "1 1 14.2 USB",
                "frequency '14.2' is not a whole number of hertz"},
        BadLine{"NegativeFrequency", "1 1 -7050000 LSB",
                "frequency '-7050000' is not a whole number of hertz"},
        BadLine{"UnknownMode", "1 1 7050000 RTTY",
                "unknown mode 'RTTY' (one of LSB, USB, CW, FM, AM, FSK)"},
        BadLine{"ModeAsCode", "1 1 7050000 1",
                "unknown mode '1' (one of LSB, USB, CW, FM, AM, FSK)"},
        BadLine{"BankZero", "0 1 7050000 LSB", "bank '0' is not 1 to 4"},
        BadLine{"BankFive", "5 1 7050000 LSB", "bank '5' is not 1 to 4"},
        BadLine{"BankLetter", "A 1 7050000 LSB", "bank 'A' is not 1 to 4"},
        BadLine{"ChannelTen", "1 10 7050000 LSB", "channel '10' is not 0 to 9"},
        BadLine{"ChannelNegative", "1 -1 7050000 LSB", "channel '-1' is not 0 to 9"},
        BadLine{"TooFewFields", "1 1",
                "expected 'bank channel hertz mode' or 'bank channel empty'"},
        BadLine{"TooManyFields", "1 1 7050000 LSB extra",
                "expected 'bank channel hertz mode' or 'bank channel empty'"},
        BadLine{"ThirdWordNotEmpty", "1 1 vacant",
                "expected a frequency and a mode, or 'empty', after bank 1 channel 1"},
        BadLine{"Binary", std::string("1 1 \x01\xff LSB", 10),
                "frequency '\\x01\\xff' is not a whole number of hertz"},
        BadLine{"EscapeSequenceInMode", "1 1 7050000 \x1b[2J",
                "unknown mode '\\x1b[2J' (one of LSB, USB, CW, FM, AM, FSK)"}),
    [](const auto& info) { return std::string(info.param.name); });

// A duplicate is reported on its later line, naming the first.
TEST(MemoryFileReader, DuplicateNamesTheFirstLine) {
  const MemoryFile file =
      ReadMemoryFile("bank channel hertz mode\n2 5 7050000 LSB\n# x\n2 5 empty\n");
  ASSERT_EQ(file.faults.size(), 1u);
  EXPECT_EQ(file.faults[0].line, 4);
  EXPECT_EQ(file.faults[0].what, "bank 2 channel 5 is given twice (first on line 2)");
}

TEST(MemoryFileReader, EveryBadLineIsReported) {
  const MemoryFile file = ReadMemoryFile(
      "bank channel hertz mode\n1 0 1 USB\n1 1 7050000 USB\n9 9 7050000 USB\n1 2 7050000 X\n");
  ASSERT_EQ(file.faults.size(), 3u);
  EXPECT_EQ(file.faults[0].line, 2);
  EXPECT_EQ(file.faults[1].line, 4);
  EXPECT_EQ(file.faults[2].line, 5);
}

TEST(MemoryFileReader, WithoutTheHeaderItIsNotAMemoryFile) {
  const MemoryFile channels_first = ReadMemoryFile("# mine\n1 0 14350000 USB\n");
  ASSERT_EQ(channels_first.faults.size(), 1u);
  EXPECT_EQ(channels_first.faults[0].line, 2);
  EXPECT_EQ(channels_first.faults[0].what,
            "expected the header 'bank channel hertz mode' before the channels");
  // A channel line met before the header is not kept.
  EXPECT_TRUE(channels_first.channels.empty());

  // Empty text, comments alone and blank lines alone all end without a header, and get a different
  // message from a file whose channels come too early.
  for (const char* nothing : {"", "# only a comment\n", "\n\n"}) {
    const MemoryFile file = ReadMemoryFile(nothing);
    ASSERT_EQ(file.faults.size(), 1u) << nothing;
    EXPECT_EQ(file.faults[0].what,
              "no header 'bank channel hertz mode': the file holds no channels");
  }
}

TEST(MemoryFileWriter, WhatIsWrittenReadsBackTheSame) {
  std::vector<StoredChannel> channels;
  // Every third channel is empty. The others get frequencies that are multiples of 10 Hz and stay
  // in range: i = 1 gives 850010 Hz with mode 1 + 1 = 2, the "1 1 850010 USB" expected below, and
  // i = 38 gives 26750380 Hz.
  for (int i = 0; i < kMemoryChannelCount; ++i) {
    channels.push_back(
        {ChannelAt(i), i % 3 == 0 ? ChannelContents::Empty()
                                  : ChannelContents::Stored(150'000 + i * 700'010, 1 + i % 6)});
  }
  // The notes are written as comment lines above the header, which the reader must skip on the way
  // back.
  const std::string text = WriteMemoryFile(channels, {"saved for a test", "second line"});
  EXPECT_TRUE(text.starts_with(
      "# saved for a test\n# second line\nbank channel hertz mode\n1 0 empty\n1 1 850010 USB\n"))
      << text;
  const MemoryFile file = ReadMemoryFile(text);
  ASSERT_TRUE(file.usable());
  ASSERT_EQ(file.channels.size(), channels.size());
  for (std::size_t i = 0; i < channels.size(); ++i) {
    EXPECT_EQ(file.channels[i].id, channels[i].id);
    EXPECT_EQ(file.channels[i].contents, channels[i].contents);
  }
}

}  // namespace
}  // namespace cat940
