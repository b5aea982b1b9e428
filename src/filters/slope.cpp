#include "filters/filter_keys.h"

namespace cat940 {

// Bound to its key already; does nothing until the handler is built.
void SetSlope(Panel&) {}  // not built yet
void ReleaseControls(Panel&) {}  // not built yet

}  // namespace cat940
