// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The answers of the virtual TS-940S, laid out as the transceiver sends them.

#include <string>
#include <string_view>

#include "virtual_ts940/rig_state.h"

namespace cat940 {

// The frequency as 11 digits of hertz.
std::string FrequencyField(long long freq_hz);
// "LK0;" and the like: a two-letter name, an on/off digit, ";".
std::string OnOffAnswer(std::string_view name, bool on);
// "FA00014200000;" / "FB...;".
std::string VfoAnswer(char vfo, const Channel& channel);
// The information record, 38 characters: "IF", frequency, five zeros, offset sign and four
// digits, RIT, XIT, bank, "0", channel, transmit, mode, function, program scan, split, four
// blanks, ";".
std::string InfoRecord(const RigState& state);
// "MR0" bank "0" channel, the frequency, the mode, "00000;": 24 characters.
std::string MemoryRecord(const RigState& state, int bank, int channel);

// The front panel in words, for the operator of the simulator.
std::string DescribeState(const RigState& state);

}  // namespace cat940
