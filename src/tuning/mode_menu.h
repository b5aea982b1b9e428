// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The menu of the six operating modes, shared by the M key and by frequency entry.

#include "panel/panel.h"

namespace cat940 {

// Shows the menu on rows 14 to 16 and waits for a digit 1 to 6 (a wrong key beeps and asks
// again); the chosen mode becomes ModeCode and is shown at once, and CommandText holds its "MD"
// command. Esc or a wait without a key leaves it with nothing chosen and nothing sent.
//
// Plain form (ModeMenuCombined clear): the chosen mode is sent. Combined form (set by frequency
// entry): ModeMenuCombined stays set when a mode was chosen and is cleared otherwise; cat940
// leaves the command in CommandText for frequency entry to send with the frequency, while the
// demo, whose stored reply already holds the new frequency, hands the mode over at once.
void ModeMenu(Panel& p);

}  // namespace cat940
