#include "memory/memory_keys.h"

namespace cat940 {

// Bound to its key already; does nothing until the handler is built.
void ToggleMemory(Panel&) {}  // not built yet
void MemoryToVfo(Panel&) {}  // not built yet

}  // namespace cat940
