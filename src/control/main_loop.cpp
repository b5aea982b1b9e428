// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/main_loop.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "control/key_dispatch.h"
#include "control/line_notice.h"
#include "control/quit.h"
#include "link/formats.h"
#include "panel/demo_simulation.h"
#include "panel/operations.h"
#include "panel/rig_sharing.h"
#include "screen/status_display.h"

namespace cat940 {
namespace {

// FreqText on row 5 of the VFO box, in the colour in force.
void ShowInVfoBox(Panel& p) {
  PrintEndingAt(p, kFrequencyFieldRow, kVfoBoxTextEndColumn, p.FreqText);
}

bool EchoIntoVfoBox(const Panel& p) {
  return p.StartupPasses == 3 && p.FreqChanged && !p.SkipVfoBoxUpdate && !p.MemoryModeOn &&
         !p.MemScanOn;
}

// The new frequency of the VFO in use, with its mode tag, on row 5 of the VFO box.
void EchoFrequency(Panel& p) {
  ShowInVfoBox(p);
  Print(p, kFrequencyFieldRow, kVfoBoxModeTagColumn, p.ModeTag);
}

// A changed frequency slice becomes the shown frequency. True when it changed.
bool TakeFrequency(Panel& p) {
  p.FreqDigits = SliceOf(p.ReplyBuffer, kFreqDigitsSlice);
  if (p.FreqDigits == p.LastFreqDigits) return false;
  p.LastFreqDigits = p.FreqDigits;
  FormatFrequency(p);
  return true;
}

// The flags and the status field, each decoded only when it changed.
void TakeFlagsAndStatus(Panel& p) {
  p.FlagsField = SliceOf(p.ReplyBuffer, kFlagsSlice);
  if (p.FlagsField != p.LastFlagsField) {
    p.LastFlagsField = p.FlagsField;
    DecodeFlags(p);
  }
  p.StatusField = SliceOf(p.ReplyBuffer, kStatusFieldSlice);
  if (p.StatusField != p.LastStatusField) {
    p.LastStatusField = p.StatusField;
    DecodeStatusField(p);
  }
}

// While the grid is hidden by the notice that the terminal is too small, the quit key still
// acts where it quits; no other key does.
bool ActsUnseen(const Panel& p) { return BindingFor(p).handler == Quit && !QuitRefused(p); }

// A partial, misaligned or garbled reply is dropped whole.
bool Decodable(const std::string& reply) { return WholeStatusReply(reply); }

// The demo counts idle passes towards the next memory-scan step. True when the step was made.
bool MemoryScanTick(Panel& p) {
  if (!p.MemScanOn || p.HoldOn) return false;
  int& tick = p.simulation->state().ScanTick;
  if (++tick < kMemoryScanTicks) return false;
  tick = 0;
  p.simulation->MemoryScanStep(p);
  return true;
}

// Tells reception the length of the reply waited for, for as long as the wait lasts (however it
// ends: a failure unwinds through it to the restart).
class AwaitedReply {
 public:
  AwaitedReply(Panel& p, int chars) : p_(p) { p_.rig.awaited_reply_chars = chars; }
  ~AwaitedReply() { p_.rig.awaited_reply_chars = 0; }
  AwaitedReply(const AwaitedReply&) = delete;
  AwaitedReply& operator=(const AwaitedReply&) = delete;

 private:
  Panel& p_;
};

// Asks for the status, unless the last query still waits for its reply.
void AskForStatus(Panel& p) {
  if (p.rig.query_sent_ms) return;
  Send(p, kStatusQuery);
  p.rig.query_sent_ms = p.clock.NowMs();
  p.rig.changes_before_query = p.rig.changes_sent;
}

// Waits for the reply's first characters, up to the slice and the limit of the query, in wall
// time (reception included, so that a noisy line cannot stretch a pass). A reception run that
// starts meanwhile ends only once the line has fallen silent, so a reply that has begun to
// arrive is collected whole within the wait.
void AwaitStatusReply(Panel& p) {
  const AwaitedReply awaited(p, kStatusReplyLength);
  StepBoundary(p);  // a reply completing now is decoded in this pass
  const std::int64_t until_ms = std::min<std::int64_t>(
      p.clock.NowMs() + kStatusReplySliceMs, *p.rig.query_sent_ms + kStatusReplyLimitMs);
  BusyWaitUntil(p, static_cast<int>((until_ms - p.clock.NowMs()) / kBusyWaitCountMs),
                [&p, until_ms] { return !p.ReplyBuffer.empty() || p.clock.NowMs() >= until_ms; });
}

bool ReplyOverdue(const Panel& p) {
  return p.clock.NowMs() - *p.rig.query_sent_ms >= kStatusReplyLimitMs;
}

// No decodable reply in this pass: after seconds of that, the rig is reported silent.
void NoteNoReply(Panel& p) {
  if (p.clock.NowMs() - p.rig.last_reply_ms >= kSilentRigReportMs) p.rig.silent = true;
}

// A decodable reply: the silent rig's notice goes before the reply is shown.
void NoteReply(Panel& p) {
  p.rig.query_sent_ms.reset();
  p.rig.last_reply_ms = p.clock.NowMs();
  p.rig.silent = false;
  KeepLineNoticeCurrent(p);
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
  AskForStatus(p);
  AwaitStatusReply(p);
  if (!Decodable(p.ReplyBuffer)) {
    // A partial or misaligned reply is dropped. The query is asked again only once its limit
    // has passed: the rest of a reply the rig sends in pieces, or late, may still be on its
    // way, and a query sent into it would find its reply cut in two again, pass after pass.
    p.ReplyBuffer.clear();
    if (ReplyOverdue(p)) p.rig.query_sent_ms.reset();
    NoteNoReply(p);
    return;
  }
  NoteReply(p);
  if (TakeFrequency(p)) {
    p.ReplyBuffer.clear();
    ShowFrequencyField(p);
    p.FreqChanged = true;
    p.rig.ForgetReply();  // the frequency is this reply's, the mode still the last one's
  }
  if (EchoIntoVfoBox(p)) EchoFrequency(p);
  if (p.FreqChanged) {
    // The flags and status of this reply wait for the next one.
    p.FreqChanged = false;
    return;
  }
  TakeFlagsAndStatus(p);
  p.rig.reply = p.ReplyBuffer;
  p.rig.reply_after_changes = p.rig.changes_before_query;
  p.rig.NoteReplyTransmitting(FlagAt(p.rig.reply, reply::kTransmit));
  p.ReplyBuffer.clear();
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
        ShowInVfoBox(p);
        p.simulation->ProgramScanStep(p);
        return;
      }
    }
    if (p.RitOn) {
      FormatFrequency(p);
      ShowFrequencyField(p);
    }
    if (EchoIntoVfoBox(p)) {
      EchoFrequency(p);
      if (p.FunctionCode == 0) {
        p.VfoAText = p.FreqText;
        p.VfoAModeTag = p.ModeTag;
      } else {
        p.VfoBText = p.FreqText;
        p.VfoBModeTag = p.ModeTag;
      }
    }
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
      // cat940's pass is paced by the line; the demo's only by its own wait for a key.
      ReadKey(p, p.demo() ? kDemoIdleKeyWaitMs : 0, ActsUnseen);
      if (!p.KeyText.empty()) break;
      KeepLineNoticeCurrent(p);
      if (p.demo()) {
        DemoIdlePass(p);
      } else {
        PollStatus(p);
      }
      // Rig sharing: clients are served between passes; a waiting key always goes first.
      if (p.sharing == nullptr) continue;
      if (KeyBeforePiece(p, piece_yielded)) break;
      p.sharing->BetweenPasses(p);
    }
    if (BindingFor(p).handler != nullptr) PutAwayLineNotice(p);
    DispatchKey(p);
  }
}

}  // namespace cat940
