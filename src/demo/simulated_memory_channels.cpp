// SPDX-License-Identifier: GPL-3.0-or-later
#include "demo/simulated_memory_channels.h"

#include <string>

#include "demo/demo_data.h"
#include "demo/load_demo_state.h"
#include "link/formats.h"
#include "link/memory_record.h"

namespace cat940 {
namespace {

// Keeps memory channels as whole status replies in a table that construction fills with canned
// ones. Reading cuts frequency and mode out of a slot's reply; writing builds a complete new reply
// in its place.
int SlotOf(ChannelId id) { return id.bank * 10 + id.channel; }

}  // namespace

SimulatedMemoryChannels::SimulatedMemoryChannels() { LoadCannedMemories(state_); }

// A slot holds the status reply of the channel recalled; a slot never written is empty.
ChannelRead SimulatedMemoryChannels::Read(ChannelId id) {
  const std::string& slot = state_.MemoryTable[SlotOf(id)];
  const long long hz = DecimalValue(SliceOf(slot, kReplyFrequencySlice));
  return CheckedContents(hz, DigitAt(slot, reply::kMode));
}

ChannelWrite SimulatedMemoryChannels::Write(ChannelId id, const ChannelContents& contents) {
  // Refused before the table is touched, so the slot keeps its old reply.
  if (contents.empty) return ChannelWrite{false, std::string(kCannotEmptyChannel)};
  // CannedChannel only views this text, so a named string has to outlive the call.
  const std::string frequency = ZeroPadded(contents.freq_hz, 11);
  state_.MemoryTable[SlotOf(id)] =
      CannedMemoryReply(CannedChannel{id.bank, id.channel, frequency, contents.mode});
  return ChannelWrite{true, {}};
}

}  // namespace cat940
