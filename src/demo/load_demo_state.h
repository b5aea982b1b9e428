// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Start-up of cat940demo in place of opening the link and synchronising: the canned memory
// channels into the memory table, then VFO B and VFO A decoded and stored, VFO A in use.

#include "panel/demo_simulation.h"
#include "panel/panel.h"

namespace cat940 {

void LoadDemoState(Panel& p, SimulatedState& sim);
// The canned memory channels alone, into the memory table.
void LoadCannedMemories(SimulatedState& sim);

}  // namespace cat940
