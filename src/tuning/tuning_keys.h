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
void ToggleVfo(Panel& p);
void EnterFrequency(Panel& p);
void SelectMode(Panel& p);
void TuneAntenna(Panel& p);
void ToggleTransmit(Panel& p);
// The dispatcher sets StepKey and StepSize (StepOffset in cat940: CommandText) first.
void StepFrequency(Panel& p);
void StepOffset(Panel& p);

}  // namespace cat940
