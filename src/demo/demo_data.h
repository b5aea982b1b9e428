// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The demonstration's canned state: the 40 memory channels and the two VFO information records
// that the simulated transceiver holds at start.

#include <array>
#include <string>
#include <string_view>

namespace cat940 {

struct CannedChannel {
  int bank;                     // 1-4
  int channel;                  // 0-9
  std::string_view frequency;   // 11 digits, hertz
  int mode;                     // transceiver mode code 1-6
};

// Slots 10 to 49 in order: bank 1 channel 0 first.
extern const std::array<CannedChannel, 40> kCannedChannels;

// The flags that precede an information record to make a whole status reply.
inline constexpr std::string_view kPlainFlags = "LK0;HD0;MS0;";

// Information records (the status reply without its first 12 characters).
inline constexpr std::string_view kVfoBRecord = "IF0001414000000000+00000010802100    ;";
inline constexpr std::string_view kVfoARecord = "IF0000376250000000+00000010801000    ;";

// The 50-character status reply of a canned channel: plain flags, the frequency, offset +0000,
// RIT/XIT off, its bank and channel, receiving, its mode, function 2, scan and split off.
std::string CannedMemoryReply(const CannedChannel& c);

}  // namespace cat940
