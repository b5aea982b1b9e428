#pragma once
// The rig's description for Hamlib clients: \dump_state, what a client of the "NET rigctl"
// model 2 reads when it connects, and \dump_caps, the same for a reader.

#include <string>
#include <string_view>

namespace cat940 {

// Named as the server's version in \dump_state and \get_rig_info.
inline constexpr std::string_view kServerVersion = "cat940 1.3.0";

// The longest any set takes to be answered, in milliseconds: an offset of 9 990 Hz from the
// other end of the range (one clear and 999 steps, cut into pieces between the panel's
// passes). Clients wait this long for an answer.
inline constexpr int kLongestSetMs = 30'000;

std::string DumpStateText();
std::string DumpCapsText();

}  // namespace cat940
