// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Names for the cases of parameterised suites: readable, the same in every build, and made only
// of the letters, digits and underscores GoogleTest takes, never the bytes of the parameter.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace cat940::testing {

// A text spelled out: letters, digits and underscores stay, every other character becomes a
// word ("14.2 " is "14_Dot_2_Blank", "\get_freq" is "Backslash_get_freq"), the empty text
// "Empty". GoogleTest refuses two cases of one name in a suite, so a clash shows at once.
std::string TextName(std::string_view text);

// A description as one name: its words run together, each begun with a capital letter, and
// anything but letters and digits dropped ("F6 after ESC" is "F6AfterESC").
std::string WordsName(std::string_view words);

// The generator for cases that carry their own name in a `name` member.
struct CaseName {
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return std::string(info.param.name);
  }
};

}  // namespace cat940::testing
