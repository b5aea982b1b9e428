// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A frequency typed in megahertz: its check and its conversion into the 11-digit frequency
// field (hertz, leading zeros) of the transceiver's frequency and memory-write commands. The
// arithmetic works on the decimal text itself, so every typed digit counts exactly.

#include <string>
#include <string_view>

namespace cat940 {

enum class MegahertzCheck {
  kAccepted,
  kBadCharacters,  // something other than digits and one point
  kOutOfRange,     // below 0.15 or above 29.99999 MHz
};

// The checks in their order: the characters first, then the range (both bounds included).
MegahertzCheck CheckMegahertz(std::string_view entry);

// The 11-digit field of an accepted entry, cut (not rounded) to tens of hertz: 14.2 gives
// 00014200000, 3.123459 gives 00003123450.
std::string MegahertzToDigits(std::string_view entry);

}  // namespace cat940
