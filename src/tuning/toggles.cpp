#include "tuning/tuning_keys.h"

namespace cat940 {

// Bound to its key already; does nothing until the handler is built.
void ToggleRit(Panel&) {}  // not built yet
void ToggleXit(Panel&) {}  // not built yet
void ToggleLock(Panel&) {}  // not built yet
void ToggleSplit(Panel&) {}  // not built yet

}  // namespace cat940
