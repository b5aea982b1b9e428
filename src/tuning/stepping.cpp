#include "tuning/tuning_keys.h"

namespace cat940 {

// Bound to its key already; does nothing until the handler is built.
void StepFrequency(Panel&) {}  // not built yet
void StepOffset(Panel&) {}  // not built yet

}  // namespace cat940
