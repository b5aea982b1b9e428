// SPDX-License-Identifier: GPL-3.0-or-later
// "*" and F10: switch between transmit and receive. The indicators and the lock-out message
// change at once; the status display follows the transceiver's own state afterwards.

#include "link/formats.h"
#include "panel/operations.h"
#include "screen/status_indicators.h"
#include "tuning/key_effects.h"
#include "tuning/lock_out_notice.h"
#include "tuning/shown_frequency.h"
#include "tuning/tuning_keys.h"

namespace cat940 {
namespace {

constexpr int kReceiveRow = 11, kReceiveColumn = 7, kNoticeColour = 13;

// The demo's field shows what the transceiver's display would: the transmit frequency (the other
// VFO in split, XIT applied) while transmitting, the receive frequency (RIT applied) otherwise.
void FieldFollowsTransmit(Panel& p) {
  if (p.XitOn) ShowVfoInUse(p);
  if (p.RitOn && p.TransmitOn) ShowVfoInUse(p);
  if (TransmittingInSplit(p)) ShowOtherVfo(p);
  if (!p.TransmitOn) ShowVfoInUse(p);
}

}  // namespace

bool ToggleTransmitRefused(const Panel& p) { return p.demo() && (p.ProgScanOn || p.MemScanOn); }

void ToggleTransmit(Panel& p) {
  if (ToggleTransmitRefused(p)) return;
  SetTransmit(p, !p.TransmitOn);
}

void SetTransmit(Panel& p, bool on) {
  p.TransmitOn = on;
  if (p.TransmitOn) {
    ShowLockOutNotice(p, kTransmitKeyNotice);
    PrintIn(p, kNoticeColour, kReceiveRow, kReceiveColumn, "   ");
    ShowIndicator(p, Indicator::kTransmit, true);
  } else {
    ShowIndicator(p, Indicator::kTransmit, false);
    if (!p.LockOn) EraseLockOutNotice(p, kTransmitKeyNotice);  // the lock keeps it on screen
  }
  if (p.demo()) FieldFollowsTransmit(p);
  SendTransmitCommand(p, p.TransmitOn);
}

void SendTransmitCommand(Panel& p, bool on) {
  if (on) {
    p.rig.keyed_by_panel = true;
    p.rig.release_sent = p.rig.release_unheard = p.rig.release_again_due = false;
    Send(p, kTransmitCommand);
  } else {
    // Noted first: a release that a failure of the line stops is still owed once it answers.
    p.rig.NoteReleaseSent();
    Send(p, kReceiveCommand);
    // The simulated transceiver takes every command as it is sent; a real rig's report on it
    // comes with the next current status reply.
    if (p.demo()) p.rig.keyed_by_panel = false;
  }
}

}  // namespace cat940
