// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The status reply that a memory write and the memory-to-VFO copy take the frequency and the
// mode from: both from one and the same whole reply, and one that the rig sent after every
// command the panel sent that could change them (a step, F, M, V, MC, a client's set), never the
// frequency of one reply with the mode of another, nor a value the rig has left.

#include <string>

#include "panel/panel.h"

namespace cat940 {

// cat940: the last reply taken when it is current; otherwise the reply of the query waiting is
// waited for and, if it came before the last change, a query asked after it, up to that query's
// limit (at once on a good line, longer on a slow one). Each reply taken on the way reaches the
// status display as in the main loop. cat940demo: the simulated transceiver's reply in use,
// which is always current. Empty when no such reply came: the key is then refused.
std::string CurrentReply(Panel& p);
// The same, from a reply to a query that goes out after this call: what the rig holds after
// the operator's key, whatever changed it before (the panel, a client, its own front panel).
// The wait is one poll once the reply of a query still waiting is in.
std::string ReplyAskedForNow(Panel& p);

// A reply's frequency and mode can be written to the rig: a frequency above 0 Hz and a mode 1
// to 6 (an empty memory channel reports neither).
bool HoldsFrequencyAndMode(const std::string& reply);

}  // namespace cat940
