// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The title screen shown once at start-up, until the operator presses a key (unattended, it
// passes at once).

#include "panel/panel.h"

namespace cat940 {

void ShowTitleScreen(Panel& p);

}  // namespace cat940
