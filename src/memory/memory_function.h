// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The memory function's effects beyond its keys, for rig sharing.

#include "panel/panel.h"

namespace cat940 {

// F1 out of the memory function, but to VFO A (vfo 0) or B (1) rather than to the VFO it was
// entered from: the panel then stands as if it had been entered from that VFO (the saved
// function and letter, the VFO box's upper line), so that the status display, when the rig's
// reply comes, keeps the VFO the rig was sent to. The caller asks ToggleMemoryRefused first.
void LeaveMemoryFunctionTo(Panel& p, int vfo);

}  // namespace cat940
