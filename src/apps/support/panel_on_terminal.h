// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What both panel programs do once their transceiver side is ready: run the panel on this
// terminal until it ends, then close the link and give the terminal back.

#include <functional>

#include "panel/panel.h"
#include "panel/transceiver.h"

namespace cat940 {

// Ended by the break key or a signal.
inline constexpr int kBreakExitStatus = 130;

// Builds the panel for the program on the terminal, lets `prepare` finish its wiring, runs it,
// and returns the exit status. The transceiver is closed however the panel ends; after a break
// nothing more is sent and the screen is left as it was until the terminal is given back. The
// panel's closing messages are printed on the restored terminal.
int RunPanelOnTerminal(Program program, Transceiver& transceiver,
                       const std::function<void(Panel&)>& prepare);

}  // namespace cat940
