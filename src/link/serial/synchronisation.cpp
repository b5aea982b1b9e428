#include "link/serial/synchronisation.h"

namespace cat940 {

// Placeholder until the synchronisation lands; the serial link calls it from Connect.
void SyncWithTransceiver(Panel&) {}

}  // namespace cat940
