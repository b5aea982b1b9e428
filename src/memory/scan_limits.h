// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program scan's limits: memory channels 9 (lower) and 0 (upper) of the current bank, read
// into ScanLowText and ScanHighText in the form of FreqText, and checked before the scan starts.

#include "panel/panel.h"

namespace cat940 {

// Reads both limits; ModeCode becomes channel 9's mode. FreqDigits and FreqText keep the shown
// frequency. cat940 reads the channels from the transceiver; the demo from its memory table,
// where it also keeps the sweep's start and top.
void ReadScanLimits(Panel& p);

// Neither limit reads 0 and the lower one is not above the upper one.
bool ScanLimitsAccepted(const Panel& p);

}  // namespace cat940
