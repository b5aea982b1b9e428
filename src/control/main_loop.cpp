// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/main_loop.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "control/key_dispatch.h"
#include "control/line_notice.h"
#include "control/quit.h"
#include "control/synchronisation.h"
#include "link/formats.h"
#include "panel/demo_simulation.h"
#include "panel/operations.h"
#include "panel/rig_sharing.h"
#include "screen/screen_routines.h"
#include "screen/status_display.h"
#include "screen/status_polling.h"

namespace cat940 {
namespace {

// While the grid is hidden by the notice that the terminal is too small, the quit key still
// acts where it quits; no other key does.
bool ActsUnseen(const Panel& p) { return BindingFor(p).handler == Quit && !QuitRefused(p); }

// The demo counts idle passes towards the next memory-scan step. True when the step was made.
bool MemoryScanTick(Panel& p) {
  if (!p.MemScanOn || p.HoldOn) return false;
  int& tick = p.simulation->state().ScanTick;
  if (++tick < kMemoryScanTicks) return false;
  tick = 0;
  p.simulation->MemoryScanStep(p);
  return true;
}

// The demo's simulated transceiver changes only by a key, a client's set or a simulated scan,
// whose steps count the idle passes: while no scan runs and no client's command waits for a
// pass, nothing is due between passes.
bool DemoRests(const Panel& p) {
  return p.demo() && !p.MemScanOn && !p.ProgScanOn &&
         (p.sharing == nullptr || !p.sharing->WorkWaiting());
}

// No decodable reply in this pass: after seconds of that, the rig is reported silent.
void NoteNoReply(Panel& p) {
  if (p.clock.NowMs() - p.rig.last_reply_ms < kSilentRigReportMs) return;
  p.rig.silent = true;
  p.rig.NoteLineLost();
}

// A key pressed while the pass polled goes before the next piece of a client's long set, so
// that it waits for the poll alone, as while the panel only polls, not for the poll and a piece.
// Never twice in a row, so that keys cannot hold the set up.
bool KeyBeforePiece(Panel& p, bool& yielded) {
  if (yielded || !p.sharing->LongSetRunning()) {
    yielded = false;
    return false;
  }
  ReadKeyNow(p, ActsUnseen);  // the poll has just read the line
  yielded = !p.KeyText.empty();
  return yielded;
}

}  // namespace

void PollStatus(Panel& p) {
  ReleaseAgainIfDue(p);  // before the query, whose reply then tells how it went
  AskForStatus(p);
  if (!AwaitStatusReply(p, p.clock.NowMs() + kStatusReplySliceMs)) {
    // What has come of the reply stays for the next pass: the rest of a reply that the rig sends
    // in pieces, or late, may still be on its way. Only a reply that has ended damaged, or the
    // query's limit, lets the query be asked again.
    if (!DropBrokenStatusReply(p)) DropOverdueStatusReply(p);
    NoteNoReply(p);
    return;
  }
  TakeStatusReply(p);
  KeepLineNoticeCurrent(p);  // the silent rig's notice goes before the reply is shown
  ShowStatusReply(p);
  ReadMissedVfoRecord(p);
}

// The demo's simulated transceiver answers at once and its reply stays in ReplyBuffer as the
// current state; FreqChanged stays set once a frequency was shown, so the echo repeats.
void DemoIdlePass(Panel& p) {
  const bool scan_stepped = MemoryScanTick(p);
  if (!scan_stepped && !p.MemoryModeOn && !p.MemScanOn && !p.ProgScanOn) Send(p, kStatusQuery);

  // With split and transmit on, the field keeps the other VFO's frequency that transmit wrote.
  if (!(p.SplitOn && p.TransmitOn)) {
    if (TakeFrequency(p)) {
      p.FreqChanged = true;
      ShowFrequencyField(p);
      if (p.ProgScanOn) {
        PrintEndingAt(p, kFrequencyFieldRow, kVfoBoxTextEndColumn, p.FreqText);
        p.simulation->ProgramScanStep(p);
        return;
      }
    }
    if (p.RitOn) {
      FormatFrequency(p);
      ShowFrequencyField(p);
    }
    EchoIntoVfoBox(p);
  }
  if (p.XitOn && p.TransmitOn) {
    FormatFrequency(p);
    ShowFrequencyField(p);
  }
  TakeFlagsAndStatus(p);
}

void RunMainLoop(Panel& p) {
  // The synchronisation has just heard the rig; no query of the loop waits yet.
  p.rig.query_sent_ms.reset();
  p.rig.last_reply_ms = p.clock.NowMs();
  p.rig.silent = false;
  bool piece_yielded = false;  // the last piece of a client's long set waited for a key
  for (;;) {
    FlushKeyboard(p);  // keys typed while a handler was busy are dropped
    for (;;) {
      // cat940's pass is paced by the line; the demo's by its own wait for a key while a scan
      // runs, and otherwise by its sleep below.
      ReadKey(p, p.demo() && !DemoRests(p) ? kDemoIdleKeyWaitMs : 0, ActsUnseen);
      if (!p.KeyText.empty()) break;
      KeepLineNoticeCurrent(p);
      KeepPassingNoticeCurrent(p);
      if (p.demo()) {
        DemoIdlePass(p);
      } else {
        PollStatus(p);
      }
      // Rig sharing: clients are served between passes; a waiting key always goes first.
      if (p.sharing != nullptr) {
        if (KeyBeforePiece(p, piece_yielded)) break;
        p.sharing->BetweenPasses(p);
      }
      // Asleep until a key or a client comes, so that a resting demo costs next to nothing.
      // What the pass drew is shown first: a key's effect must not wait for the next pass.
      if (DemoRests(p)) {
        p.presenter.Present(p.screen);
        SleepForKey(p, p.clock.NowMs() + kDemoRestMs);
      }
    }
    // The keys typed before the handler begins are its dialogue's or the next passes': the
    // flush after it drops only those typed while it was busy.
    TakeWaitingKeys(p);
    PutAwayPassingNotice(p);
    if (BindingFor(p).handler != nullptr) PutAwayLineNotice(p);
    DispatchKey(p);
  }
}

}  // namespace cat940
