// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// When the panel refuses a set that a client asks for: whenever the panel's own key for it would
// do nothing, but for a frequency while transmitting, which the rig takes (the F key's lock is
// the operator's). A refused set is answered "RPRT -9" and sends nothing.

#include "panel/panel.h"

namespace cat940 {

// The panel functions that client sets reach, each by the key that carries it out.
enum class PanelFunction {
  kFrequency,    // F: a VFO's frequency (SetFrequencyRefused)
  kMode,         // M
  kVfo,          // V, outside the memory function: VFO A or B
  kMemory,       // F1: into the memory function, or out of it to a VFO
  kTransmit,     // "*": send or receive
  kSplit,        // S
  kRit,          // R
  kXit,          // X
  kLock,         // L
  kOffsetUp,     // Up
  kOffsetDown,   // Down
  kOffsetClear,  // C: also refused while there is nothing to clear
};

// The key's handler refuses it (its <Handler>Refused), or, in cat940, a running scan holds the
// key back before it reaches its handler.
bool Refused(const Panel& p, PanelFunction function);

}  // namespace cat940
