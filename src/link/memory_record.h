// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the rig reports of a memory channel, taken whole and valid or not at all.

#include <string_view>

#include "link/memory_channels.h"

namespace cat940 {

// A frequency of 0 is an empty channel; any other must be one a channel can hold (0.15 to
// 29.99999 MHz in 10 Hz steps, a mode code 1 to 6), or the reading is not ok: a save never
// writes a file that its own load would refuse.
ChannelRead CheckedContents(long long freq_hz, int mode);

// Reads the memory record answering the read of one channel: "MR0", its bank digit, "0", its
// channel digit, 11 digits of hertz, the mode code, further fields, ";". Anything else (the wrong
// channel, a character out of place) is not ok.
ChannelRead ReadMemoryRecord(std::string_view answer, ChannelId id);

}  // namespace cat940
