// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The key handlers of the receive filters: VBT, the slopes, and giving both controls back.

#include "panel/panel.h"

namespace cat940 {

void SetVbt(Panel& p);           // F4
void SetSlope(Panel& p);         // F2
void ReleaseControls(Panel& p);  // Ctrl-C

// When each handler refuses its key: silently, doing nothing at all.
bool SetVbtRefused(const Panel& p);
bool SetSlopeRefused(const Panel& p);
bool ReleaseControlsRefused(const Panel& p);

}  // namespace cat940
