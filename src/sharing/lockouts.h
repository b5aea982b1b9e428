#pragma once
// When the panel refuses a set that a client asks for: whenever the panel's own key for it would
// do nothing. A refused set is answered "RPRT -9" and sends nothing.

#include "panel/panel.h"

namespace cat940 {

// The panel functions that client sets reach.
enum class PanelFunction {
  kFrequency,    // F: the frequency of the VFO in use
  kMode,         // M
  kVfo,          // V, outside the memory function: VFO A or B
  kMemory,       // F1: into the memory function, or out of it to a VFO
  kTransmit,     // "*": send or receive
  kSplit,        // S
  kRit,          // R
  kXit,          // X
  kLock,         // L
  kOffsetStep,   // Up, Down
  kOffsetClear,  // C
};

bool Refused(const Panel& p, PanelFunction function);

}  // namespace cat940
