#include "filters/filter_keys.h"

namespace cat940 {

// Bound to their keys already; each does nothing until its handler is built.
void SetVbt(Panel&) {}           // not built yet
void SetSlope(Panel&) {}         // not built yet
void ReleaseControls(Panel&) {}  // not built yet

}  // namespace cat940
