// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rig's 40 memory channels as the memory file's save and load runs reach them, one read or
// write at a time. The serial link implements it in cat940 (link/serial), the simulated memory
// table in cat940demo (demo/); it lives here, below both, so that neither looks up to the runs.

#include <string>
#include <string_view>

#include "link/channel_contents.h"

namespace cat940 {

struct ChannelRead {
  bool ok = false;
  ChannelContents contents;
  std::string problem;  // when not ok: "no answer", "an answer that is not its memory record", ...
};

struct ChannelWrite {
  bool sent = false;
  std::string problem;  // when not sent: why the command did not go out
};

// The memory write carries a frequency and a mode; it has no form for an empty channel.
inline constexpr std::string_view kCannotEmptyChannel = "a memory write cannot empty a channel";

class MemoryChannels {
 public:
  virtual ~MemoryChannels() = default;
  // One attempt to read a channel; only a whole, valid memory record is ok.
  virtual ChannelRead Read(ChannelId id) = 0;
  // Writes a frequency and a mode into a channel (never an empty channel: the memory write has
  // no form for one). Sent is not stored: the caller reads the channel back.
  virtual ChannelWrite Write(ChannelId id, const ChannelContents& contents) = 0;
};

}  // namespace cat940
