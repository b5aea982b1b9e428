// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The on/off indicators of the status display: each is a few texts at fixed places, written one
// way while its function is on and another while it is off.

#include <string_view>

#include "panel/panel.h"

namespace cat940 {

enum class Indicator { kLock, kHold, kMemScan, kRit, kXit, kTransmit, kProgScan, kSplit };

// Writes the indicator's texts for on or off, each in its own colour; leaves colour 7.
void ShowIndicator(Panel& p, Indicator indicator, bool on);

inline constexpr std::string_view kLockOutMessage = "Selected keys will be locked out at this time!";

// The message at (15, 15): shown while the lock is on or the transceiver transmits. The
// demonstration leaves that place alone.
void ShowLockOutMessage(Panel& p);
// Erases the message when neither the lock nor transmit holds it on screen.
void EraseLockOutMessageWhenFree(Panel& p);

}  // namespace cat940
