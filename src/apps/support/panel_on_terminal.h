// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What both panel programs do once their transceiver side is ready: run the panel on this
// terminal until it ends, then close the link and give the terminal back.

#include <functional>
#include <string>
#include <vector>

#include "panel/panel.h"
#include "panel/transceiver.h"
#include "platform/line_wording.h"

namespace cat940 {

// Ended by the break key or a signal.
inline constexpr int kBreakExitStatus = 130;

// Builds the panel for the program on the terminal, lets `prepare` finish its wiring, runs it,
// and returns the exit status. The transceiver is closed however the panel ends; after a break
// nothing more is sent and the screen is left as it was until the terminal is given back. The
// panel's closing messages are printed on the restored terminal.
// The screen-reader mode: --screen-reader[=terse|chatty], or CAT940_SCREEN_READER=1 (or terse,
// chatty) in the environment; the option is taken out of args. error: a value not known.
struct ScreenReaderOption {
  bool on = false;
  Verbosity verbosity = Verbosity::kTerse;
  std::string error;
};
ScreenReaderOption TakeScreenReaderOption(std::vector<std::string>& args, const char* environment);

int RunPanelOnTerminal(Program program, Transceiver& transceiver,
                       const std::function<void(Panel&)>& prepare,
                       const ScreenReaderOption& screen_reader = {},
                       const std::string& device_name = {});

}  // namespace cat940
