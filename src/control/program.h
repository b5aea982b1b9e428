// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The whole panel: start-up, the main loop, error recovery with its restarts, and quitting.

#include "panel/panel.h"

namespace cat940 {

// Runs the panel until it ends; returns the program's exit status. The texts that must stay
// visible after the end are left in p.closing_messages. A break (ProgramBreak) passes through,
// for the caller to close the port and restore the terminal, once a transmission the panel keyed
// has been released (LeaveRigReceiving), as on every other way out.
int RunPanel(Panel& p);

}  // namespace cat940
