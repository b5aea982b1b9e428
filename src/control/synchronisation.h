// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Start-up synchronisation with the transceiver: a known plain state, then VFO B and VFO A read
// once each so that the VFO box shows both from the first moment.

#include "panel/panel.h"

namespace cat940 {

// Each information record is waited for until it has arrived whole, however late or in however
// many pieces, up to a limit; a VFO whose record did not come is left blank in the VFO box.
void SyncWithTransceiver(Panel& p);
// Between the main loop's passes: a VFO not in use whose record did not come at start-up is
// asked for again once the rig answers (switching to it and back, as the synchronisation does),
// while nothing the operator does can be disturbed by the switch.
void ReadMissedVfoRecord(Panel& p);

}  // namespace cat940
