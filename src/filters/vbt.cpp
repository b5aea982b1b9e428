#include "filters/filter_keys.h"

namespace cat940 {

// Bound to its key already; does nothing until the handler is built.
void SetVbt(Panel&) {}  // not built yet

}  // namespace cat940
