// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The values of the rigctld protocol as the TS-940S has them: the mode and VFO names, and the
// reading of the numbers clients send.

#include <optional>
#include <string>
#include <string_view>

namespace cat940 {

// The protocol's name of a transceiver mode code 1-6 (FSK is RTTY), or empty.
std::string_view ModeName(int mode_code);
// The mode code of a protocol mode name, or nothing for a mode the TS-940S does not have. The
// data modes (PKTUSB, PKTLSB, PKTFM) are their voice modes: the rig has no separate data mode.
std::optional<int> ModeCodeFor(std::string_view name);
// The mode code of a VFO box's mode tag (" US"), or nothing.
std::optional<int> ModeCodeForTag(std::string_view tag);
// The modes served, in Hamlib's order of its mode bits.
inline constexpr std::string_view kModesServed = "AM CW USB LSB RTTY FM";

// The protocol's name of a function code: VFOA, VFOB, MEM; empty for any other code.
std::string_view VfoName(int function_code);

// A VFO as clients name it: rigctld's names and the aliases Hamlib maps to the TS-940S's VFOs
// (Main is A, Sub is B; currVFO, VFO and RX the VFO in use; TX the one that transmits).
enum class VfoChoice { kA, kB, kMemory, kInUse, kTransmitting };
std::optional<VfoChoice> VfoChoiceFor(std::string_view name);
bool IsVfoName(std::string_view name);
// The names answered to "V ?" and \get_vfo_list.
inline constexpr std::string_view kVfoNamesServed = "VFOA VFOB Main Sub MEM currVFO";

// A whole number, optionally signed, of at most 9 digits.
std::optional<long long> ParseInteger(std::string_view text);

// A frequency in hertz as clients write it: "14250000", "14250000.000000", "1.425e7".
struct Hertz {
  long long whole = 0;        // the whole hertz
  bool fraction = false;      // and a part of a hertz beyond them
  bool too_large = false;     // more than 999 999 999 Hz
};
std::optional<Hertz> ParseFrequency(std::string_view text);

// The RIT/XIT offset in hertz from the panel's OffsetText (" 0.125", "-0.020"; empty is 0).
long long OffsetHertz(std::string_view offset_text);
// The offset as the status display writes OffsetText: " 0.120", "-9.990", and " 0.000" for
// none (the rig's 10 Hz steps leave none of an offset under 10 Hz).
std::string OffsetTextFor(long long hz);

}  // namespace cat940
