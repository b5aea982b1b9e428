// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One memory channel as the memory reads and writes, the memory file and its save and load runs
// see it: which channel, and what it holds (a frequency in hertz and a mode, or nothing).

#include <optional>
#include <string>
#include <string_view>

#include "link/formats.h"

namespace cat940 {

inline constexpr int kMemoryBanks = 4;
inline constexpr int kChannelsPerMemoryBank = 10;
inline constexpr int kMemoryChannelCount = kMemoryBanks * kChannelsPerMemoryBank;
// What a channel may hold: 0.15 to 29.99999 MHz, the range the memory write's own dialogue
// accepts, and the mode codes 1 to 6.
inline constexpr long long kLowestChannelHz = kLowestEntryHz;
inline constexpr long long kHighestChannelHz = kHighestEntryHz;
// The rig tunes in 10 Hz steps: a channel's frequency never has a 1 Hz digit.
inline constexpr long long kChannelStepHz = 10;

struct ChannelId {
  int bank = 1;     // 1 to 4
  int channel = 0;  // 0 to 9
  friend bool operator==(const ChannelId&, const ChannelId&) = default;
};

struct ChannelContents {
  bool empty = true;
  long long freq_hz = 0;
  int mode = 0;  // the transceiver's mode code, 1 LSB to 6 FSK

  static ChannelContents Empty() { return {}; }
  static ChannelContents Stored(long long freq_hz, int mode) { return {false, freq_hz, mode}; }
  friend bool operator==(const ChannelContents&, const ChannelContents&) = default;
};

// The channels in the order the runs and the file go through them: bank 1 channel 0 first.
ChannelId ChannelAt(int index);
// The place of a channel in that order, 0 to 39.
int ChannelIndex(ChannelId id);

bool ChannelFrequencyInRange(long long freq_hz);
// A whole number of the rig's 10 Hz steps.
bool ChannelFrequencyInSteps(long long freq_hz);
// "LSB", "USB", "CW", "FM", "AM", "FSK" for the codes 1 to 6; empty for any other.
std::string_view ChannelModeName(int mode_code);
// The mode code of a name, in any case; none for an unknown name.
std::optional<int> ChannelModeCodeFor(std::string_view name);
// The names in code order, for messages: "LSB, USB, CW, FM, AM, FSK".
std::string ChannelModeNames();

// "bank 1 channel 3".
std::string DescribeChannel(ChannelId id);
// "14.350000 MHz USB", or "empty".
std::string DescribeContents(const ChannelContents& contents);

}  // namespace cat940
