// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Start-up: the steps up to the title screen run once; the steps from the frame on run again at
// every restart after a device time-out.

#include "panel/panel.h"

namespace cat940 {

// Keyboard and state prepared, title screen shown until a key.
void StartUpToTitle(Panel& p);
// Frame, error handler armed, link opened and synchronised (cat940) or the canned state loaded
// (cat940demo), keyboard released.
void StartUpFromFrame(Panel& p);
// What a restart forgets before it redraws: the copies of the last decoded slices (so that the
// first poll redraws every field on the fresh frame) and the state of a handler the failure cut
// short.
void PrepareRestart(Panel& p);

}  // namespace cat940
