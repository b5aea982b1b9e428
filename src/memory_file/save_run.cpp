// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>

#include "memory_file/memory_runs.h"
#include "platform/break_request.h"

namespace cat940 {

// Channels are read one after another into a list that is handed back only when complete; a break
// request or a channel that fails every try ends the run with nullopt, discarding those already
// read.
std::string ChannelProgress(int n, int total) {
  return "channel " + std::to_string(n) + " of " + std::to_string(total);
}

ChannelRead ReadWithRetries(MemoryChannels& channels, ChannelId id) {
  ChannelRead read;
  for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
    read = channels.Read(id);
    // After a break the failed read goes back without the count of tries, which would be untrue if
    // fewer were made.
    if (read.ok || BreakRequested()) return read;  // a signal asks for no more tries
  }
  read.problem += " (" + std::to_string(kReadAttempts) + " tries)";
  return read;
}

std::optional<std::vector<StoredChannel>> SaveMemories(MemoryChannels& channels, RunConsole& out) {
  std::vector<StoredChannel> saved;
  for (int i = 0; i < kMemoryChannelCount; ++i) {
    const ChannelId id = ChannelAt(i);
    // Looked at before channel i is read, so i is the number already read: a break seen at i = 3
    // reports 3, not 4.
    if (BreakRequested()) {
      out.Complain("stopped by a signal: " + std::to_string(i) + " of " +
                   std::to_string(kMemoryChannelCount) + " channels read; nothing saved");
      return std::nullopt;
    }
    out.Progress(ChannelProgress(i + 1, kMemoryChannelCount));
    const ChannelRead read = ReadWithRetries(channels, id);
    if (!read.ok) {
      out.Complain(DescribeChannel(id) + " could not be read: " + read.problem + "; nothing saved");
      return std::nullopt;
    }
    saved.push_back({id, read.contents});
  }
  return saved;
}

}  // namespace cat940
