// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The quit key: "QUIT" in the legend, the controls given back (cat940), the screen cleared, the
// program ended.

#include "panel/panel.h"

namespace cat940 {

bool QuitRefused(const Panel& p);
void Quit(Panel& p);

}  // namespace cat940
