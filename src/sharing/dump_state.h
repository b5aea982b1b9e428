// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rig's description for Hamlib clients: \dump_state, what a client of the "NET rigctl"
// model 2 reads when it connects, and \dump_caps, the same for a reader.

#include <string>
#include <string_view>

namespace cat940 {

// Named as the server's version in \dump_state and \get_rig_info.
inline constexpr std::string_view kServerVersion = "cat940 1.3.0";

// The longest a client waits for any answer, in milliseconds: a long offset set is answered
// once it has gone on for RigSharingServer::kLongSetAnswerMs (about 5 s and a pass); every
// other set within a pass or two. Hamlib's NET rigctl takes it as its time-out.
inline constexpr int kLongestAnswerMs = 10'000;

std::string DumpStateText();
std::string DumpCapsText();

}  // namespace cat940
