// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The memory file: plain text, one channel a line, that a save writes and a load reads back.
//
//   # comments start with "#", anywhere on a line; blank lines are ignored
//   bank channel hertz mode          <- the header, before any channel
//   1 0 14350000 USB
//   1 1 empty
//
// A user may edit it by hand, so the reader checks every line and collects every fault with its
// line number; a file with any fault is not to be used at all.

#include <string>
#include <string_view>
#include <vector>

#include "link/channel_contents.h"

namespace cat940 {

inline constexpr std::string_view kMemoryFileHeader = "bank channel hertz mode";
inline constexpr std::string_view kEmptyWord = "empty";

struct StoredChannel {
  ChannelId id;
  ChannelContents contents;
};

struct MemoryFileFault {
  int line = 0;  // 1-based
  std::string what;
};

struct MemoryFile {
  std::vector<StoredChannel> channels;  // in the order of the file
  std::vector<MemoryFileFault> faults;
  bool usable() const { return faults.empty(); }
};

MemoryFile ReadMemoryFile(std::string_view text);

// The text of a saved file: the comment lines (each given without its "#"), the header and one
// line per channel.
std::string WriteMemoryFile(const std::vector<StoredChannel>& channels,
                            const std::vector<std::string>& comments);

}  // namespace cat940
