// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading and writing small text files whole. A file written is never half there: the text goes
// into a new file beside it, which then takes the name in one step; whatever stood under the name
// before stays whole until then. A name that is a symbolic link is followed: the file at its end
// is replaced, and the link stays (platform/file_target.h).

#include <cstddef>
#include <string>
#include <string_view>

namespace cat940 {

struct FileReplacement {
  std::string error;      // empty: the text stands under the name, and on the disk
  bool replaced = false;  // the name holds the new text (error then says what is still in doubt)
};

// Writes text under path, or says what went wrong in plain words and the system's own: a target
// that may not be written (FindWritableTarget) is refused before anything is made, and a
// failure leaves the path as it was and no temporary file behind. A file replaced keeps its
// permissions and, where the system lets the writer give them, its owner and group; a new one
// gets 0666 less the umask. The text is on the disk before it takes the name, and the name is
// on the disk (its directory synced) before the replacement counts as done.
FileReplacement ReplaceFile(const std::string& path, std::string_view text);

// Longer files are refused by ReadWholeFile.
inline constexpr std::size_t kLongestTextFile = 1 << 20;

// The whole file, or false with the reason in error.
bool ReadWholeFile(const std::string& path, std::string& text, std::string& error);

}  // namespace cat940
