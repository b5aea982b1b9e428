#pragma once
// Start-up of cat940demo in place of opening the link and synchronising: the canned memory
// channels into the memory table, then VFO B and VFO A decoded and stored, VFO A in use.

#include "panel/demo_simulation.h"
#include "panel/panel.h"

namespace cat940 {

void LoadDemoState(Panel& p, SimulatedState& sim);

}  // namespace cat940
