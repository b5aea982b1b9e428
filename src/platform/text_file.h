// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading and writing small text files whole. A file written is never half there: the text goes
// into a new file beside it, which then takes the name in one step; whatever stood under the name
// before stays whole until then.

#include <cstddef>
#include <string>
#include <string_view>

namespace cat940 {

// Empty on success, otherwise what went wrong in the system's own words (the path is left as
// it was, and no temporary file stays behind).
std::string ReplaceFile(const std::string& path, std::string_view text);

// Longer files are refused by ReadWholeFile.
inline constexpr std::size_t kLongestTextFile = 1 << 20;

// The whole file, or false with the reason in error.
bool ReadWholeFile(const std::string& path, std::string& text, std::string& error);

}  // namespace cat940
