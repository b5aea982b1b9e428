// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A number typed on ts940sim's console or command line: decimal digits only, within a range.

#include <optional>
#include <string_view>

namespace cat940 {

// The value of digits from least to most; nothing for anything else (a sign, a blank, too many
// digits).
std::optional<int> ConsoleNumber(std::string_view digits, int least, int most);

}  // namespace cat940
