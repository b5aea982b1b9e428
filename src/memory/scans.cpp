#include "memory/memory_keys.h"

namespace cat940 {

// Bound to its key already; does nothing until the handler is built.
void ToggleProgramScan(Panel&) {}  // not built yet
void ToggleMemoryScan(Panel&) {}  // not built yet
void ToggleHold(Panel&) {}  // not built yet

}  // namespace cat940
