// SPDX-License-Identifier: GPL-3.0-or-later
#include "tuning/shown_frequency.h"

#include "panel/demo_simulation.h"

namespace cat940 {

// Redraws the frequency from the simulated transceiver's stored replies, so p.simulation must
// exist for both redraws.
void ShowVfoInUse(Panel& p) { p.simulation->RedrawFromStoredReply(p, p.FunctionCode); }

void ShowOtherVfo(Panel& p) {
  SimulatedState& state = p.simulation->state();
  // Any function but A, memory included, selects A here, and the choice stays in the simulated
  // state.
  state.OtherVfo = p.FunctionCode == SimulatedState::kVfoA ? SimulatedState::kVfoB
                                                           : SimulatedState::kVfoA;
  p.simulation->RedrawFromStoredReply(p, state.OtherVfo);
}

bool TransmittingInSplit(const Panel& p) { return p.TransmitOn && p.SplitOn && !p.MemoryModeOn; }

}  // namespace cat940
