// SPDX-License-Identifier: GPL-3.0-or-later
// Frequencies typed in megahertz: the checks in their order and the exact conversion.

#include <gtest/gtest.h>

#include <string>

#include "entry/megahertz.h"
#include "support/case_names.h"

namespace cat940 {
namespace {

// Puts typed entries through CheckMegahertz and turns the accepted ones into digits with
// MegahertzToDigits. One table pairs entries with the eleven-digit field they must give, the other
// pairs entries with the verdict they must get. Both tables work close to the limits, where a
// rounded comparison would give a different answer.
struct Conversion {
  const char* entry;
  const char* field;
};

class MegahertzToDigitsTest : public ::testing::TestWithParam<Conversion> {};

TEST_P(MegahertzToDigitsTest, GivesTheFieldCutToTensOfHertz) {
  const Conversion& c = GetParam();
  // ASSERT ends the case when the entry is refused, so MegahertzToDigits is called here only with
  // entries that passed the check.
  ASSERT_EQ(CheckMegahertz(c.entry), MegahertzCheck::kAccepted) << c.entry;
  EXPECT_EQ(MegahertzToDigits(c.entry), c.field) << c.entry;
}

// The field is in hertz with its last digit cut to 0, not rounded: 3.123459 is 3123459 Hz and
// becomes 00003123450. Extra zeros at either end do not change the value, and digits may be
// missing on one side of the point, as in ".5" and "14.".
INSTANTIATE_TEST_SUITE_P(Entries, MegahertzToDigitsTest,
                         ::testing::Values(Conversion{"14.25", "00014250000"},
                                           Conversion{"14.2", "00014200000"},
                                           Conversion{"0.15", "00000150000"},
                                           Conversion{".5", "00000500000"},
                                           Conversion{"7", "00007000000"},
                                           Conversion{"14.", "00014000000"},
                                           Conversion{"014.2", "00014200000"},
                                           Conversion{"3.123456", "00003123450"},
                                           Conversion{"3.123459", "00003123450"},
                                           Conversion{"29.99999", "00029999990"},
                                           Conversion{"29.999990000", "00029999990"},
                                           Conversion{"0000000000007.05", "00007050000"}),
                         [](const auto& info) {
                           return cat940::testing::TextName(info.param.entry);
                         });

// The verdict can also be kAccepted, so that entries just inside the range stand beside those just
// outside it.
struct Refusal {
  const char* entry;
  MegahertzCheck check;
};

class MegahertzCheckTest : public ::testing::TestWithParam<Refusal> {};

TEST_P(MegahertzCheckTest, RefusesInTheOrderOfTheChecks) {
  EXPECT_EQ(CheckMegahertz(GetParam().entry), GetParam().check) << GetParam().entry;
}

// The range runs from 0.15 to 29.99999, both included, and is tested on the full entry before
// anything is cut. 29.999991 would be cut to the allowed 29999990 Hz and is still refused, while
// 29.999989 passes. A lone point gets through the character check and fails on range. The
// thirty-digit entry must not overflow into an accepted value.
INSTANTIATE_TEST_SUITE_P(
    Entries, MegahertzCheckTest,
    ::testing::Values(Refusal{"14.2.5", MegahertzCheck::kBadCharacters},
                      Refusal{"-5", MegahertzCheck::kBadCharacters},
                      Refusal{"1e1", MegahertzCheck::kBadCharacters},
                      Refusal{"14.2 ", MegahertzCheck::kBadCharacters},
                      Refusal{"7 .1", MegahertzCheck::kBadCharacters},
                      Refusal{"14/5", MegahertzCheck::kBadCharacters},
                      // the characters are checked before the range
                      Refusal{"99.9.9", MegahertzCheck::kBadCharacters},
                      Refusal{"0.14999", MegahertzCheck::kOutOfRange},
                      Refusal{"0.1", MegahertzCheck::kOutOfRange},
                      Refusal{"30", MegahertzCheck::kOutOfRange},
                      Refusal{"29.999991", MegahertzCheck::kOutOfRange},
                      Refusal{".", MegahertzCheck::kOutOfRange},
                      Refusal{"123456789012345678901234567890", MegahertzCheck::kOutOfRange},
                      Refusal{"0.15", MegahertzCheck::kAccepted},
                      Refusal{"00029.99999", MegahertzCheck::kAccepted},
                      Refusal{"1", MegahertzCheck::kAccepted},
                      // below 29.99999 with more than five decimals: inside the range
                      Refusal{"29.919999", MegahertzCheck::kAccepted},
                      Refusal{"29.123456", MegahertzCheck::kAccepted},
                      Refusal{"29.999989", MegahertzCheck::kAccepted},
                      Refusal{"29.9999900001", MegahertzCheck::kOutOfRange}),
    [](const auto& info) { return cat940::testing::TextName(info.param.entry); });

}  // namespace
}  // namespace cat940
