// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rig's description for Hamlib clients: \dump_state, what a client of the "NET rigctl"
// model 2 reads when it connects, and \dump_caps, the same for a reader.

#include <string>
#include <string_view>

#include "sharing/share_mode.h"

namespace cat940 {

// Named as the server's version in \dump_state and \get_rig_info.
inline constexpr std::string_view kServerVersion = "cat940 1.3.0";

// The longest a client waits for any answer, in milliseconds: a long offset set is answered
// when the rig shows it there, at the latest once it has gone on for
// RigSharingServer::kLongSetAnswerMs (9 s and a pass); every other set as soon as it has gone
// out, or refused within a second. Hamlib's NET rigctl 4.5 waits 10 s whatever this says.
inline constexpr int kLongestAnswerMs = 10'000;

// In the default mode no VFO is targetable: Hamlib's front end selects the other VFO around a
// command for it (or refuses it) rather than send it without a VFO for the VFO in use.
std::string DumpStateText(ShareMode mode);
std::string DumpCapsText(ShareMode mode);

}  // namespace cat940
