// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The status reply that a memory write and the memory-to-VFO copy take the frequency and the
// mode from: both from one and the same reply, never the frequency of one reply with the mode of
// another, nor a value a handler has just set and no reply confirmed yet.

#include <string_view>

#include "panel/panel.h"

namespace cat940 {

// cat940: the main loop's last reply taken whole, while the frequency and the mode the panel
// holds are still that reply's; cat940demo: the simulated transceiver's reply in use, which is
// always whole. Empty when there is no such reply: the key is then refused.
std::string_view OneReply(const Panel& p);

}  // namespace cat940
