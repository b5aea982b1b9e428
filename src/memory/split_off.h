// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Split ended by the panel itself, without a split command: when a scan starts (the
// transceiver drops split on its own) and, in cat940demo, when the memory function begins.

#include "panel/panel.h"

namespace cat940 {

// SplitOn cleared, its indicators blanked (six columns at (7, 34), one more than the status
// display writes; five at (10, 40)), "SPLIT" normal in the legend; in the demo split also ends
// in both simulated VFOs.
void EndSplitWithoutCommand(Panel& p);

}  // namespace cat940
