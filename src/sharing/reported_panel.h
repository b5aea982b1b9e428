// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// cat940's panel as clients are told it: the fields a status reply carries, all from the last
// whole reply the rig sent. The status display takes a changed frequency in one pass and the
// rest of that reply in the next, and a key's effects write the function it switched to before
// the rig has it; so the decoded fields may hold one reply's frequency beside the previous
// reply's function and mode. A client is never told those side by side: the frequency, the mode,
// the VFO in use and the flags come from one reply, and the VFO not in use is the one its box
// line keeps.

#include <optional>

#include "panel/panel.h"

namespace cat940 {

// view becomes the panel with the last whole reply's values where they differ from the decoded
// fields; nothing when they do not (or in cat940demo, whose passes decode a whole reply at once).
void PanelAsReported(const Panel& p, std::optional<Panel>& view);

// The panel has read the rig: past the title screen and the synchronisation, and (cat940) with
// a whole status reply taken since. Before, every command about the rig is answered "RPRT -8".
bool RigRead(const Panel& p);

}  // namespace cat940
