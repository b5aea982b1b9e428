// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// cat940demo's way to the memory channels for the memory file: the simulated memory table,
// loaded with the canned channels, as the panel's F9 writes it and its recall reads it.

#include "link/memory_channels.h"
#include "panel/demo_simulation.h"

namespace cat940 {

class SimulatedMemoryChannels final : public MemoryChannels {
 public:
  SimulatedMemoryChannels();

  ChannelRead Read(ChannelId id) override;
  ChannelWrite Write(ChannelId id, const ChannelContents& contents) override;

  const SimulatedState& state() const { return state_; }

 private:
  SimulatedState state_;
};

}  // namespace cat940
