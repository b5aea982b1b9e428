// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/startup.h"

#include <optional>
#include <utility>

#include "control/error_recovery.h"
#include "control/main_loop.h"
#include "control/program.h"
#include "control/quit.h"
#include "control/synchronisation.h"
#include "control/title_screen.h"
#include "filters/held_controls.h"
#include "link/pacing.h"
#include "panel/failures.h"
#include "panel/operations.h"
#include "panel/transceiver.h"
#include "platform/break_request.h"
#include "screen/layout.h"
#include "screen/screen_routines.h"

namespace cat940 {

void StartUpToTitle(Panel& p) {
  if (!p.demo()) FlushKeyboard(p);
  ResetProgramState(p);
  if (!p.demo()) HoldKeyboard(p);
  ClearScreen(p);
  // The function keys of a terminal carry no text assignments: nothing to remove.
  if (p.demo()) FlushKeyboard(p);
  ShowTitleScreen(p);
}

void StartUpFromFrame(Panel& p) {
  DrawFrame(p);
  // The legend's VFO letter as it was before a restart: until the rig answers again (the
  // resume may find it still gone) the legend says what V did before.
  if (!p.LegendVfoLetter.empty()) Print(p, kVfoLetterRow, kVfoLetterColumn, p.LegendVfoLetter);
  // From here on every failure reaches the error handler: RunPanel's restart loop catches it.
  p.transceiver.Connect(p);
  if (p.demo()) return;  // the canned state needs no synchronisation
  p.RxPacingNormal = kRxPacingNormal;
  p.RxPacing = kRxPacingStartup;
  SyncWithTransceiver(p);
  // The rig has answered again, if a record came; otherwise at its first status reply.
  if (!p.rig.vfo_record_missing[0] || !p.rig.vfo_record_missing[1]) p.rig.line_failed = false;
  p.RxPacing = p.RxPacingNormal;
  ReleaseKeyboard(p);
}

void PrepareRestart(Panel& p) {
  p.LastFreqDigits.clear();
  p.LastFlagsField.clear();
  p.LastStatusField.clear();
  p.TunerActive = false;
  p.line_notice_shown = LineNotice::kNone;  // the resume cleared the screen
  // The synchronisation gives the VBT and slope controls back to the transceiver ("LO;"), so
  // the panel no longer holds them, as after Ctrl-C.
  ForgetHeldControls(p);
}

int RunPanel(Panel& p) {
  try {
    StartUpToTitle(p);
    // The restart point: a failure unwinds to here; the handler runs inside the same loop, so
    // that a failure of the query it sends for a line error is handled like any other.
    std::optional<int> failure;
    for (;;) {
      try {
        AfterFailure next = AfterFailure::kRestart;
        if (failure) next = HandleError(p, *std::exchange(failure, std::nullopt));
        if (next == AfterFailure::kRestart) {
          PrepareRestart(p);
          StartUpFromFrame(p);
        }
        RunMainLoop(p);
      } catch (const LinkFailure& f) {
        failure = f.number;
      }
    }
  } catch (const ProgramEnd& end) {
    return end.exit_status;
  } catch (const ProgramBreak&) {
    LeaveRigReceiving(p, CommandCut::kMaybe);  // before the caller closes the port
    throw;
  }
}

}  // namespace cat940
