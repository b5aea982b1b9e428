// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory/split_off.h"

#include "panel/demo_simulation.h"
#include "panel/operations.h"
#include "screen/layout.h"
#include "screen/screen_routines.h"

namespace cat940 {

// Drops split from the panel's flag first, then from both screen spots and the legend, and in the
// demo from the simulation, sending nothing.
void EndSplitWithoutCommand(Panel& p) {
  p.SplitOn = false;
  PrintIn(p, kNormalColour, 7, 34, "      ");
  PrintIn(p, kNormalColour, 10, 40, "     ");
  RestoreLegendWord(p, LegendWord::kSplit);
  if (p.demo()) p.simulation->ClearSimulatedSplit();
}

}  // namespace cat940
