// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/support/panel_on_terminal.h"

#include "control/program.h"
#include "control/quit.h"
#include "panel/rig_activity.h"
#include "platform/break_request.h"
#include "platform/clock.h"
#include "platform/terminal/terminal_session.h"
#include "screen/spoken_screen.h"

namespace cat940 {

namespace {

// Leaves the verbosity untouched when it returns false. The empty name counts as terse because a
// bare --screen-reader arrives here with an empty value.
bool VerbosityNamed(std::string_view name, Verbosity& verbosity) {
  if (name == "1" || name == "terse" || name.empty()) {
    verbosity = Verbosity::kTerse;
  } else if (name == "chatty") {
    verbosity = Verbosity::kChatty;
  } else {
    return false;
  }
  return true;
}

}  // namespace

// The environment is read first, so a verbosity given as an option replaces it, and the last of
// several options wins. An error is never cleared: with CAT940_SCREEN_READER=loud, a correct
// --screen-reader=chatty still returns the error.
ScreenReaderOption TakeScreenReaderOption(std::vector<std::string>& args, const char* environment) {
  ScreenReaderOption option;
  if (environment != nullptr && *environment != '\0' && std::string_view(environment) != "0") {
    option.on = VerbosityNamed(environment, option.verbosity);
    if (!option.on) option.error = "CAT940_SCREEN_READER is 1, terse or chatty";
  }
  constexpr std::string_view kOption = "--screen-reader";
  // Erasing moves the later arguments down, so the loop goes on from the iterator erase returns.
  // The views point into the erased string and must not be used after that.
  for (auto it = args.begin(); it != args.end();) {
    const std::string_view arg = *it;
    if (arg == kOption || arg.starts_with(std::string(kOption) + "=")) {
      const std::string_view value = arg == kOption ? "" : arg.substr(kOption.size() + 1);
      option.on = true;
      // VerbosityNamed accepts the empty value, so "--screen-reader=" needs the second test to be
      // refused.
      if (!VerbosityNamed(value, option.verbosity) || (arg != kOption && value.empty()))
        option.error = "--screen-reader takes terse or chatty";
      it = args.erase(it);
    } else {
      ++it;
    }
  }
  return option;
}

int RunPanelOnTerminal(Program program, Transceiver& transceiver,
                       const std::function<void(Panel&)>& prepare,
                       const ScreenReaderOption& screen_reader, const std::string& device_name) {
  SystemClock clock;
  // The options hold the addresses of this and the clock, so both are declared before the terminal
  // and outlive it.
  const LineWording spoken = SpokenScreen(program, device_name);
  TerminalOptions options;
  if (screen_reader.on) {
    options.spoken = &spoken;
    options.clock = &clock;
    options.verbosity = screen_reader.verbosity;
  }
  TerminalSession terminal(options);
  Panel panel(program, Platform{terminal.keyboard(), clock, terminal.presenter(), terminal.bell()},
              transceiver);
  if (prepare) prepare(panel);
  const PanelActivity activity(panel);
  terminal.TellActivityFrom(activity);

  int status = 0;
  try {
    status = RunPanel(panel);
  } catch (const ProgramBreak&) {
    status = kBreakExitStatus;
  } catch (...) {
    // A second failure is swallowed here so that closing and restoring still happen and the
    // rethrow below passes on the first exception.
    try {
      // A fault of the program itself still ends on receive.
      LeaveRigReceiving(panel, CommandCut::kMaybe);
    } catch (...) {
      // The fault is the one to report; the port closes all the same.
    }
    transceiver.Close();
    terminal.Restore();
    throw;  // main reports it on the restored terminal
  }
  transceiver.Close();
  terminal.Restore(panel.closing_messages);
  return status;
}

}  // namespace cat940
