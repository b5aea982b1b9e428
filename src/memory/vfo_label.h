// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The label of the status panel (row 4) when the panel leaves the memory function itself, before
// the transceiver's next reply confirms it.

#include "panel/panel.h"

namespace cat940 {

// " VFO-" and SavedVfoLetter at (4, 25), each in its colour, then colour 7 and blanks over "BANK"
// and "CH" of the memory label; the bank and channel digits stay where they are.
void ShowSavedVfoLabel(Panel& p, int prefix_colour, int letter_colour);

}  // namespace cat940
