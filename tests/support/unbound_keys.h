// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The PC's extended keys that the dispatch binds to nothing: each still counts wherever any key
// or any extended key does.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/keyboard.h"

namespace cat940::testing {

struct NamedKey {
  const char* name;
  std::string key;
};

inline const NamedKey kUnboundExtendedKeys[] = {
    {"F11", ExtendedKey(133)},     {"F12", ExtendedKey(134)},   {"Home", ExtendedKey(71)},
    {"End", ExtendedKey(79)},      {"PageUp", ExtendedKey(73)}, {"PageDown", ExtendedKey(81)},
    {"Insert", ExtendedKey(82)},   {"Delete", ExtendedKey(83)}, {"ShiftTab", ExtendedKey(15)},
};

inline void PrintTo(const NamedKey& k, std::ostream* os) { *os << k.name; }

inline std::string NameOfKey(const ::testing::TestParamInfo<NamedKey>& info) {
  return info.param.name;
}

}  // namespace cat940::testing
