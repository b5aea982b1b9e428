#include "memory/memory_keys.h"

namespace cat940 {

// Bound to their keys already; each does nothing until its handler is built.
void ToggleMemory(Panel&) {}       // not built yet
void StepChannel(Panel&) {}        // not built yet
void StepBank(Panel&) {}           // not built yet
void MemoryToVfo(Panel&) {}        // not built yet
void WriteMemory(Panel&) {}        // not built yet
void ToggleProgramScan(Panel&) {}  // not built yet
void ToggleMemoryScan(Panel&) {}   // not built yet
void ToggleHold(Panel&) {}         // not built yet

}  // namespace cat940
