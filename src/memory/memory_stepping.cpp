#include "memory/memory_keys.h"

namespace cat940 {

// Bound to its key already; does nothing until the handler is built.
void StepBank(Panel&) {}  // not built yet
void StepChannel(Panel&) {}  // not built yet

}  // namespace cat940
