// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/support/panel_on_terminal.h"

#include "control/program.h"
#include "control/quit.h"
#include "panel/rig_activity.h"
#include "platform/break_request.h"
#include "platform/clock.h"
#include "platform/terminal/terminal_session.h"

namespace cat940 {

int RunPanelOnTerminal(Program program, Transceiver& transceiver,
                       const std::function<void(Panel&)>& prepare) {
  SystemClock clock;
  TerminalSession terminal;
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
