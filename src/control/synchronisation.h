// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Start-up synchronisation with the transceiver: a known plain state, then VFO B and VFO A read
// once each so that the VFO box shows both from the first moment.

#include "panel/panel.h"

namespace cat940 {

void SyncWithTransceiver(Panel& p);

}  // namespace cat940
