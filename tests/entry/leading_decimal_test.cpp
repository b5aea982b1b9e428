// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers read from the start of a text: a typed percentage, a shown frequency.

#include <gtest/gtest.h>

#include "entry/leading_decimal.h"
#include "support/case_names.h"

namespace cat940 {
namespace {

struct Reading {
  const char* text;
  long long hundredths;
};

class LeadingDecimalTest : public ::testing::TestWithParam<Reading> {};

TEST_P(LeadingDecimalTest, ReadsUpToTheFirstCharacterThatCannotContinueTheNumber) {
  EXPECT_EQ(ReadLeadingDecimal(GetParam().text).Hundredths(), GetParam().hundredths)
      << GetParam().text;
}

// A second point, a comma, a percent sign or a letter ends the number: " 14.250.00" stops at
// 14.250 and gives 1425. Text without a number gives 0.
INSTANTIATE_TEST_SUITE_P(Texts, LeadingDecimalTest,
                         ::testing::Values(Reading{"50", 5000}, Reading{"50,80", 5000},
                                           Reading{" 75", 7500}, Reading{"abc", 0},
                                           Reading{"", 0}, Reading{" 14.250.00", 1425},
                                           Reading{"  0.000.00", 0}, Reading{"12.5%", 1250},
                                           Reading{"-3", -300}, Reading{"+.5", 50},
                                           Reading{"99.999", 9999}, Reading{"1e2", 100}),
                         [](const auto& info) {
                           return cat940::testing::TextName(info.param.text);
                         });

TEST(LeadingDecimal, ComparesExactly) {
  auto read = [](const char* t) { return ReadLeadingDecimal(t); };
  EXPECT_EQ(read(" 14.000.00").Compare(read(" 14.350.00")), -1);
  EXPECT_EQ(read(" 14.350.00").Compare(read(" 14.000.00")), 1);
  EXPECT_EQ(read("  3.754.00").Compare(read(" 3.754")), 0);
  // Cut to hundredths both sides would be 10000, so the result 1 shows that Compare looks past the
  // second decimal.
  EXPECT_EQ(read("100.001").Compare(read("100")), 1);
  EXPECT_EQ(read("0.999").Compare(read("1")), -1);
  EXPECT_EQ(read("-5").Compare(read("1")), -1);
  EXPECT_EQ(read("-0").Compare(read("0")), 0);
  EXPECT_TRUE(read(" .00.00").IsZero());
  EXPECT_FALSE(read("0.01").IsZero());
}

}  // namespace
}  // namespace cat940
