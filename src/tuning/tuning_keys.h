// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The key handlers that tune and key the transceiver: frequency entry and VFO selection, stepping,
// RIT/XIT, offset clear, split, lock, send/receive, the antenna tuner and the mode.
//
// Each handler's lock-out is one predicate, true while the handler refuses its key (silently:
// nothing shown, nothing sent); it holds both programs' conditions.

#include "panel/panel.h"

namespace cat940 {

void ToggleRit(Panel& p);
bool ToggleRitRefused(const Panel& p);
void ToggleXit(Panel& p);
bool ToggleXitRefused(const Panel& p);
void ToggleLock(Panel& p);
bool ToggleLockRefused(const Panel& p);
void ToggleSplit(Panel& p);
bool ToggleSplitRefused(const Panel& p);
// Also refused while the shown offset is zero: there is nothing to clear.
void ClearOffset(Panel& p);
bool ClearOffsetRefused(const Panel& p);
// Refused (the key does nothing: no beep, no message, no command) in the memory function and
// while transmitting, and in the demo also while a memory scan or a program scan runs; so are
// EnterFrequency and SelectMode.
void ToggleVfo(Panel& p);
bool ToggleVfoRefused(const Panel& p);
void EnterFrequency(Panel& p);
bool EnterFrequencyRefused(const Panel& p);
// A frequency given whole (a client's set, FA or FB without the F key's dialogue): refused as F
// is, but not while transmitting. The rig takes a new frequency while it transmits (Hamlib's own
// backend sends it then, and a satellite tracker corrects its uplink so); only the operator's F
// key keeps its lock then.
bool SetFrequencyRefused(const Panel& p);
void SelectMode(Panel& p);
bool SelectModeRefused(const Panel& p);
void TuneAntenna(Panel& p);
bool TuneAntennaRefused(const Panel& p);
void ToggleTransmit(Panel& p);
bool ToggleTransmitRefused(const Panel& p);
// The dispatcher sets StepKey and StepSize (StepOffset in cat940: CommandText) first.
void StepFrequency(Panel& p);
bool StepFrequencyRefused(const Panel& p);
void StepOffset(Panel& p);
bool StepOffsetRefused(const Panel& p);

}  // namespace cat940
