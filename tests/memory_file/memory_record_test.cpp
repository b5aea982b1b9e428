// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/memory_record.h"

#include <gtest/gtest.h>

#include <string>

namespace cat940 {
namespace {

// One answer from the rig and what must come of it. contents is compared only when ok is true; for
// a refused answer it is a filler.
struct Record {
  const char* name;
  std::string answer;  // to the read of bank 2, channel 5
  bool ok;
  ChannelContents contents;
};

void PrintTo(const Record& c, std::ostream* os) { *os << c.name; }

class MemoryRecords : public ::testing::TestWithParam<Record> {};

TEST_P(MemoryRecords, AreTakenWholeOrNotAtAll) {
  // The channel asked for is fixed, so an answer has to begin with MR0205 to belong to this read.
  const ChannelRead read = ReadMemoryRecord(GetParam().answer, ChannelId{2, 5});
  EXPECT_EQ(read.ok, GetParam().ok) << read.problem;
  if (GetParam().ok) {
    EXPECT_EQ(read.contents, GetParam().contents);
  } else {
    // A refusal must say why, since the problem text is what the user gets to see.
    EXPECT_FALSE(read.problem.empty());
  }
}

const ChannelContents kNothing = ChannelContents::Empty();

// In the Stored case, MR0205 is followed by the 11 digits 00014250000, mode 2 and five more
// characters. Those last ones may be missing or garbled, as NoFurtherFields and GarbledMode show.
// CutShort has only ten frequency digits. Frequency and mode both zero mean an empty channel, but
// mode zero with a frequency is refused, as is 00030000000, 30 MHz, for being out of range.
INSTANTIATE_TEST_SUITE_P(
    Answers, MemoryRecords,
    ::testing::Values(
        Record{"Stored", "MR020500014250000200000;", true, ChannelContents::Stored(14'250'000, 2)},
        Record{"TenHertzDigit", "MR020500007050010100000;", true,
               ChannelContents::Stored(7'050'010, 1)},
        Record{"OneHertzDigit", "MR020500007050005100000;", false, kNothing},
        Record{"EmptyChannel", "MR020500000000000000000;", true, kNothing},
        Record{"NoFurtherFields", "MR0205000142500002;", true,
               ChannelContents::Stored(14'250'000, 2)},
        Record{"OtherChannel", "MR020400014250000200000;", false, kNothing},
        Record{"OtherBank", "MR010500014250000200000;", false, kNothing},
        Record{"Refusal", "?;", false, kNothing},
        Record{"CutShort", "MR02050001425000;", false, kNothing},
        Record{"NoEnd", "MR020500014250000200000", false, kNothing},
        Record{"GarbledDigit", "MR0205000142:0000200000;", false, kNothing},
        Record{"GarbledMode", "MR02050001425000020000 ;", true,
               ChannelContents::Stored(14'250'000, 2)},
        Record{"ModeNotADigit", "MR02050001425000x00000;", false, kNothing},
        Record{"TwoAnswers", "MR020500014250000200000;MR020500014250000200000;", false, kNothing},
        Record{"NoisyStart", "\x05MR020500014250000200000;", false, kNothing},
        Record{"FrequencyOutOfRange", "MR020500030000000200000;", false, kNothing},
        Record{"ModeZeroWithFrequency", "MR020500014250000000000;", false, kNothing},
        Record{"ModeSeven", "MR020500014250000700000;", false, kNothing}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cat940
