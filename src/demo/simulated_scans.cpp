// The simulated memory scan and program scan. They arrive with the scan handlers; until then
// the "MS" and "SC" commands and the scan steps leave the simulated state as it is.

#include "demo/simulated_transceiver.h"
#include "panel/panel.h"

namespace cat940 {

// Not simulated yet: changes nothing.
void SimulatedTransceiver::MemoryScanCommand(Panel&) {}

// Not simulated yet: changes nothing.
void SimulatedTransceiver::ProgramScanCommand(Panel&) {}

// Not simulated yet: changes nothing.
void SimulatedTransceiver::MemoryScanStep(Panel&) {}

// Not simulated yet: changes nothing.
void SimulatedTransceiver::ProgramScanStep(Panel&) {}

}  // namespace cat940
