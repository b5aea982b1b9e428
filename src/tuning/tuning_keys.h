#pragma once
// The key handlers that tune and key the transceiver: frequency entry and VFO selection, stepping,
// RIT/XIT, offset clear, split, lock, send/receive, the antenna tuner and the mode.

#include "panel/panel.h"

namespace cat940 {

void ToggleRit(Panel& p);
void ToggleXit(Panel& p);
void ToggleLock(Panel& p);
void ToggleSplit(Panel& p);
void ClearOffset(Panel& p);
// Refused (the key does nothing: no beep, no message, no command) in the memory function and
// while transmitting, and in the demo also while a memory scan or a program scan runs; so are
// EnterFrequency and SelectMode.
void ToggleVfo(Panel& p);
bool ToggleVfoRefused(const Panel& p);
void EnterFrequency(Panel& p);
bool EnterFrequencyRefused(const Panel& p);
void SelectMode(Panel& p);
bool SelectModeRefused(const Panel& p);
void TuneAntenna(Panel& p);
void ToggleTransmit(Panel& p);
// The dispatcher sets StepKey and StepSize (StepOffset in cat940: CommandText) first.
void StepFrequency(Panel& p);
void StepOffset(Panel& p);

}  // namespace cat940
