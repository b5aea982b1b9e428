// SPDX-License-Identifier: GPL-3.0-or-later
// What a typed percentage becomes: accepted or not (exactly), the blocks of each half of the
// picture and the filter setting in the VB, SL and SH commands.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "entry/leading_decimal.h"
#include "filters/filter_setting.h"
#include "link/formats.h"

namespace cat940 {
namespace {

// Follows a typed percentage from ReadLeadingDecimal through PercentageAccepted to the blocks
// drawn and the setting sent. A table fixes chosen values with their complete commands, a second
// test covers the edges of the accepted range, and a loop compares the whole percentages with
// integer formulas. The setting runs against the percentage: 100 gives 0 and 1 gives 30.
struct SettingCase {
  std::string entry;
  int blocks;
  int setting;
  std::string vbt, low, high;
};

// GoogleTest finds this overload by the argument's type and uses it to show a failing case by its
// entry.
void PrintTo(const SettingCase& c, std::ostream* os) { *os << '"' << c.entry << '"'; }

class TellingValues : public ::testing::TestWithParam<SettingCase> {};

TEST_P(TellingValues, GiveTheirBlocksSettingAndCommands) {
  const SettingCase& c = GetParam();
  const LeadingDecimal percent = ReadLeadingDecimal(c.entry);
  ASSERT_TRUE(PercentageAccepted(percent));
  EXPECT_EQ(BlockCount(percent), c.blocks);
  EXPECT_EQ(FilterSettingFor(percent), c.setting);
  EXPECT_EQ(VbtCommand(FilterSettingFor(percent)), c.vbt);
  EXPECT_EQ(SlopeLowCommand(FilterSettingFor(percent)), c.low);
  EXPECT_EQ(SlopeHighCommand(FilterSettingFor(percent)), c.high);
  // Each block is one byte, so a count of 0 must give an empty string.
  EXPECT_EQ(ShadeBar(BlockCount(percent)), std::string(static_cast<std::size_t>(c.blocks), '\xb1'));
}

// The setting is 31 * (100 - percent) / 100, cut to a whole number: 97 gives 0.93 and so 0, 96
// gives 1.24 and so 1.
INSTANTIATE_TEST_SUITE_P(
    Percentages, TellingValues,
    ::testing::Values(SettingCase{"100", 8, 0, "VB00;", "SL00;", "SH00;"},
                      SettingCase{"97", 8, 0, "VB00;", "SL00;", "SH00;"},
                      SettingCase{"96", 8, 1, "VB01;", "SL01;", "SH01;"},
                      SettingCase{"75", 6, 7, "VB07;", "SL07;", "SH07;"},
                      SettingCase{"50", 4, 15, "VB15;", "SL15;", "SH15;"},
                      SettingCase{"25", 2, 23, "VB23;", "SL23;", "SH23;"},
                      SettingCase{"12", 1, 27, "VB27;", "SL27;", "SH27;"},
                      SettingCase{"11", 0, 27, "VB27;", "SL27;", "SH27;"},
                      SettingCase{"4", 0, 29, "VB29;", "SL29;", "SH29;"},
                      SettingCase{"3", 0, 30, "VB30;", "SL30;", "SH30;"},
                      SettingCase{"1", 0, 30, "VB30;", "SL30;", "SH30;"},
                      // Fractions: the blocks change exactly at multiples of 12.
                      SettingCase{"11.99", 0, 27, "VB27;", "SL27;", "SH27;"},
                      SettingCase{"95.999", 7, 1, "VB01;", "SL01;", "SH01;"},
                      SettingCase{"1.0", 0, 30, "VB30;", "SL30;", "SH30;"},
                      SettingCase{"100.000", 8, 0, "VB00;", "SL00;", "SH00;"}),
    [](const auto& info) {
      std::string name = "P" + info.param.entry;
      for (char& ch : name) {
        // GoogleTest does not allow a point in a test name. "1" and "1.0" become P1 and P1_0,
        // which stay distinct as they must.
        if (ch == '.') ch = '_';
      }
      return name;
    });

TEST(Percentage, AcceptsOneToHundredExactly) {
  // Text without a number reads as zero and so falls below 1. 100.0000001 shows that the upper
  // limit is compared without rounding.
  for (const char* refused : {"0", "abc", "", "101", "100.001", "100.0000001", "0.999", "-5", "-0"}) {
    EXPECT_FALSE(PercentageAccepted(ReadLeadingDecimal(refused))) << '"' << refused << '"';
  }
  for (const char* accepted : {"1", "1.", "001", "99.99", "100", "50,80", " 75", "12abc"}) {
    EXPECT_TRUE(PercentageAccepted(ReadLeadingDecimal(accepted))) << '"' << accepted << '"';
  }
}

TEST(Percentage, EveryWholePercentageGivesTheExactSetting) {
  for (int p = 1; p <= 100; ++p) {
    const LeadingDecimal percent = ReadLeadingDecimal(std::to_string(p));
    // Multiplying first matters, since (100 - p) / 100 alone would be 0 for each p in the loop.
    // For p = 50 the formula gives 1550 / 100, cut to 15.
    EXPECT_EQ(FilterSettingFor(percent), 31 * (100 - p) / 100) << p;
    EXPECT_EQ(BlockCount(percent), p / 12) << p;
  }
}

}  // namespace
}  // namespace cat940
