// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Once the panel has sent a VBT or slope setting it holds that control, and the transceiver's own
// knob no longer counts, until Ctrl-C gives both controls back (or a restart does).

#include "panel/panel.h"

namespace cat940 {

// The notice on row 25 that says which controls the panel holds and how to give them back; shown
// once a handler has taken its control.
void ShowHeldNotice(Panel& p);

// Neither control held any more, and no remembered bars: the next F4 or F2 starts with the
// warning and full pictures.
void ForgetHeldControls(Panel& p);

}  // namespace cat940
