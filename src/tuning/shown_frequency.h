// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// cat940demo: the frequency field brought up to date at once from the simulated transceiver by
// the keys that change what the transceiver's display would show (RIT, XIT, transmit).

#include "panel/panel.h"

namespace cat940 {

// From the stored reply of the function in use.
void ShowVfoInUse(Panel& p);
// From the stored reply of the VFO not in use: what goes out while transmitting in split.
void ShowOtherVfo(Panel& p);
// Transmitting in split outside the memory function.
bool TransmittingInSplit(const Panel& p);

}  // namespace cat940
