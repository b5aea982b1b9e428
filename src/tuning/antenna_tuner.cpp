#include "tuning/tuning_keys.h"

namespace cat940 {

// Bound to its key already; does nothing until the handler is built.
void TuneAntenna(Panel&) {}  // not built yet

}  // namespace cat940
