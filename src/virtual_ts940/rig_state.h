// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The state of the virtual TS-940S behind its computer interface: what its front panel shows.

#include <array>
#include <optional>

namespace cat940 {

// A frequency in hertz and a mode code (1 LSB, 2 USB, 3 CW, 4 FM, 5 AM, 6 FSK; 0 for an
// empty memory channel).
struct Channel {
  long long freq_hz = 0;
  int mode = 0;
};

enum class Function { kVfoA = 0, kVfoB = 1, kMemory = 2 };

inline constexpr int kBanks = 4;
inline constexpr int kChannelsPerBank = 10;
// The tuning range of the receiver; frequencies outside it are refused.
inline constexpr long long kLowestFreqHz = 150'000;
inline constexpr long long kHighestFreqHz = 29'999'999;
// RIT/XIT offset: 10 Hz steps within +-9.99 kHz.
inline constexpr int kOffsetStepHz = 10;
inline constexpr int kOffsetLimitHz = 9'990;
// Filter settings of VBT and slope: 00 to 30.
inline constexpr int kHighestFilterSetting = 30;

struct RigState {
  Channel vfo_a{14'200'000, 2};
  Channel vfo_b{7'050'000, 1};
  std::array<std::array<Channel, kChannelsPerBank>, kBanks> memories{};
  Function function = Function::kVfoA;
  int bank = 1;     // 1 to 4
  int channel = 0;  // 0 to 9

  int offset_hz = 0;
  bool rit = false;
  bool xit = false;
  bool lock = false;
  bool split = false;
  bool transmit = false;

  bool memory_scan = false;
  bool program_scan = false;
  bool hold = false;
  // The function in use when the memory scan started; it comes back when the scan stops.
  Function function_before_scan = Function::kVfoA;
  long long scan_low_hz = 0;
  long long scan_high_hz = 0;
  // The VFO the program scan sweeps: the one in use when it started, whatever is chosen later.
  Function program_scan_vfo = Function::kVfoA;

  int tuner_starts = 0;
  // Settings taken over by VB, SL and SH; empty while the control works normally.
  std::optional<int> vbt;
  std::optional<int> slope_low;
  std::optional<int> slope_high;

  Channel& memory(int b, int c) { return memories[b - 1][c]; }
  const Channel& memory(int b, int c) const { return memories[b - 1][c]; }
  // The channel the receiver is tuned by: the VFO in use or the memory channel.
  Channel& current();
  const Channel& current() const;
};

// The memory contents the virtual rig starts with.
RigState StartState();

}  // namespace cat940
