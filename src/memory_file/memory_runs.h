// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The save and the load of the memory channels, against the MemoryChannels of either program,
// telling their progress and outcome through a RunConsole.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "link/memory_channels.h"
#include "memory_file/memory_file.h"

namespace cat940 {

class RunConsole {
 public:
  virtual ~RunConsole() = default;
  // "channel 3 of 40": shown on a terminal only, each replacing the one before.
  virtual void Progress(std::string_view line) = 0;
  // What was done or will be done (standard output).
  virtual void Say(std::string_view line) = 0;
  // What went wrong (standard error).
  virtual void Complain(std::string_view line) = 0;
  // A question answered yes or no; anything but a yes is a no.
  virtual bool Confirm(std::string_view question) = 0;
};

// The progress line of the nth channel of total: "channel 3 of 40".
std::string ChannelProgress(int n, int total);

// A read that fails (no answer in time, an answer that is not the record) is tried this often.
inline constexpr int kReadAttempts = 3;

// Reads one channel, trying again after a failed attempt; the last attempt's problem otherwise.
ChannelRead ReadWithRetries(MemoryChannels& channels, ChannelId id);

// Reads all 40 channels in order. None at all when a channel cannot be read: that is reported
// with its channel, and nothing is to be saved.
std::optional<std::vector<StoredChannel>> SaveMemories(MemoryChannels& channels, RunConsole& out);

struct LoadOptions {
  bool yes = false;      // write without asking
  bool dry_run = false;  // only show what would change
};

// Reads the file's channels from the rig, shows those that differ and, once agreed, writes each
// and reads it back. A channel empty in the file cannot be emptied on the rig by a memory write:
// it is left as it is and reported. True when every channel written was confirmed (or nothing
// needed writing, or a dry run was asked for); false when a read failed, the user said no, or a
// written channel could not be confirmed.
bool LoadMemories(MemoryChannels& channels, const std::vector<StoredChannel>& file,
                  LoadOptions options, RunConsole& out);

}  // namespace cat940
