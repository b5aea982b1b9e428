// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/channel_contents.h"

#include <array>
#include <cctype>
#include <cstdio>

namespace cat940 {
namespace {

// Converts a memory channel between its forms: bank and channel against a running index, mode
// codes against names, contents against message text. Both mode lookups and the printed list share
// this table, where code N sits at index N - 1, so its order fixes the codes.
constexpr std::array<std::string_view, 6> kModeNames = {"LSB", "USB", "CW", "FM", "AM", "FSK"};

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The cast keeps negative char values away from toupper, where they are undefined.
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

}  // namespace

ChannelId ChannelAt(int index) {
  // Index 13 gives bank 1 + 13 / 10 = 2 and channel 13 % 10 = 3; ChannelIndex reverses it.
  return ChannelId{1 + index / kChannelsPerMemoryBank, index % kChannelsPerMemoryBank};
}

int ChannelIndex(ChannelId id) { return (id.bank - 1) * kChannelsPerMemoryBank + id.channel; }

bool ChannelFrequencyInRange(long long freq_hz) {
  return freq_hz >= kLowestChannelHz && freq_hz <= kHighestChannelHz;
}

bool ChannelFrequencyInSteps(long long freq_hz) { return freq_hz % kChannelStepHz == 0; }

std::string_view ChannelModeName(int mode_code) {
  // Code 0 would otherwise wrap to a huge index.
  if (mode_code < 1 || mode_code > static_cast<int>(kModeNames.size())) return {};
  return kModeNames[static_cast<std::size_t>(mode_code - 1)];
}

std::optional<int> ChannelModeCodeFor(std::string_view name) {
  for (std::size_t i = 0; i < kModeNames.size(); ++i) {
    if (SameLetters(name, kModeNames[i])) return static_cast<int>(i) + 1;
  }
  return std::nullopt;
}

std::string ChannelModeNames() {
  std::string list;
  for (std::string_view name : kModeNames) {
    if (!list.empty()) list += ", ";
    list += name;
  }
  return list;
}

std::string DescribeChannel(ChannelId id) {
  return "bank " + std::to_string(id.bank) + " channel " + std::to_string(id.channel);
}

std::string DescribeContents(const ChannelContents& contents) {
  if (contents.empty) return "empty";
  char megahertz[40];
  // The padding keeps leading zeros: 7,050,000 Hz prints 7.050000, not 7.50000.
  std::snprintf(megahertz, sizeof megahertz, "%lld.%06lld MHz ", contents.freq_hz / 1'000'000,
                contents.freq_hz % 1'000'000);
  const std::string_view mode = ChannelModeName(contents.mode);
  // A code without a name appears as its number.
  return megahertz + (mode.empty() ? "mode " + std::to_string(contents.mode) : std::string(mode));
}

}  // namespace cat940
