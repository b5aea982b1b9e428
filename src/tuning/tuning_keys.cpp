#include "tuning/tuning_keys.h"

namespace cat940 {

// Bound to their keys already; each does nothing until its handler is built.
void ToggleRit(Panel&) {}       // not built yet
void ToggleXit(Panel&) {}       // not built yet
void ToggleLock(Panel&) {}      // not built yet
void ToggleSplit(Panel&) {}     // not built yet
void ClearOffset(Panel&) {}     // not built yet
void ToggleVfo(Panel&) {}       // not built yet
void EnterFrequency(Panel&) {}  // not built yet
void SelectMode(Panel&) {}      // not built yet
void TuneAntenna(Panel&) {}     // not built yet
void ToggleTransmit(Panel&) {}  // not built yet
void StepFrequency(Panel&) {}   // not built yet
void StepOffset(Panel&) {}      // not built yet

}  // namespace cat940
