// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/synchronisation.h"

#include <string>
#include <string_view>

#include "link/formats.h"
#include "panel/awaited_reply.h"
#include "panel/operations.h"
#include "screen/status_display.h"

namespace cat940 {
namespace {

// The pause, in BusyWait counts, that the rig is given to switch VFO before it is asked.
constexpr int kSwitchPause = 55;
// The longest wait for an information record: its own line time (38 characters, about 90 ms),
// the rig's answering delay (up to half a second on a slow rig or adapter) and the round trip of
// a distant line with its jitter, with room to spare. A record is taken as soon as it is whole.
constexpr int kInfoRecordLimitMs = 1200;
// A VFO whose record was missed is asked for again at most this often while the rig answers.
constexpr int kMissedRecordRetryMs = 5000;

constexpr int kVfoA = 0, kVfoB = 1;

// Only the last 38 characters count, so stray characters before the record are dropped.
bool WholeRecordAtEnd(std::string_view received) {
  return WholeInfoRecord(LastChars(received, kInfoRecordLength));
}

// Asks for the information record of the VFO in use and waits for it to arrive whole. True
// when it did; ReplyBuffer then holds it alone.
bool ReadInfoRecord(Panel& p) {
  Send(p, kInfoQuery);
  const bool whole = AwaitWholeReply(p, kInfoRecordLength, WholeRecordAtEnd,
                                     p.clock.NowMs() + kInfoRecordLimitMs);
  p.ReplyBuffer = whole ? LastChars(p.ReplyBuffer, kInfoRecordLength) : std::string();
  return whole;
}

std::string& TextOf(Panel& p, int vfo) { return vfo == kVfoA ? p.VfoAText : p.VfoBText; }
std::string& ModeTagOf(Panel& p, int vfo) { return vfo == kVfoA ? p.VfoAModeTag : p.VfoBModeTag; }

// Decodes the record that has arrived. One that did not come whole decodes as empty text (every
// flag off, VFO A, the mode column blank), but no VFO's line takes its emptiness for a
// frequency: the VFO read stays blank in the box, and marked to be asked for again.
void DecodeInfoRecord(Panel& p, int vfo, bool whole) {
  const std::string kept_a = p.VfoAText, kept_a_tag = p.VfoAModeTag;
  const std::string kept_b = p.VfoBText, kept_b_tag = p.VfoBModeTag;
  p.FreqDigits = SliceOf(p.ReplyBuffer, kInfoFreqDigitsSlice);
  FormatFrequency(p);
  p.StatusField = SliceOf(p.ReplyBuffer, kInfoStatusFieldSlice);
  p.ReplyBuffer.clear();
  DecodeStatusField(p);
  p.rig.vfo_record_missing[vfo] = !whole;
  if (whole) return;
  p.VfoAText = kept_a;
  p.VfoAModeTag = kept_a_tag;
  p.VfoBText = kept_b;
  p.VfoBModeTag = kept_b_tag;
  TextOf(p, vfo).clear();
  ModeTagOf(p, vfo).clear();
}

// The rig can switch VFO and back unseen by the operator's work: VFO operation, receiving, no
// scan, no lock, and the line quiet (no status query waiting, the last reply current).
bool FreeToSwitchVfo(const Panel& p) {
  return (p.FunctionCode == kVfoA || p.FunctionCode == kVfoB) && !p.MemoryModeOn &&
         !p.MemScanOn && !p.ProgScanOn && !p.TransmitOn && !p.TunerActive && !p.LockOn &&
         !p.rig.query_sent_ms && p.rig.ReplyCurrent() && !p.rig.streaming;
}

}  // namespace

void SyncWithTransceiver(Panel& p) {
  p.rig.ForgetReply();  // what is shown next comes from the records
  Send(p, kPlainStateCommands);
  Send(p, kScansOffCommands);
  Send(p, SelectFunctionCommand(kVfoB));
  BusyWait(p, kSwitchPause);
  DecodeInfoRecord(p, kVfoB, ReadInfoRecord(p));

  Send(p, SelectFunctionCommand(kVfoA));
  DecodeInfoRecord(p, kVfoA, ReadInfoRecord(p));
  // Both lines of the box, labels included, whatever the decodes left of it (a restart after a
  // record was missed draws no box of its own).
  SetColour(p, 7);
  DrawVfoBox(p);
  p.rig.missed_record_asked_ms = p.clock.NowMs();
}

void ReadMissedVfoRecord(Panel& p) {
  const int in_use = p.FunctionCode;
  const int other = in_use == kVfoA ? kVfoB : kVfoA;
  if (!p.rig.vfo_record_missing[other] || !FreeToSwitchVfo(p) ||
      p.clock.NowMs() - p.rig.missed_record_asked_ms < kMissedRecordRetryMs) {
    return;
  }
  p.rig.missed_record_asked_ms = p.clock.NowMs();
  Send(p, SelectFunctionCommand(other));
  BusyWait(p, kSwitchPause);
  if (ReadInfoRecord(p)) {
    // Into the box alone: the panel still works on the VFO in use.
    const std::string status_field = SliceOf(p.ReplyBuffer, kInfoStatusFieldSlice);
    TextOf(p, other) = FormattedFrequency(p, SliceOf(p.ReplyBuffer, kInfoFreqDigitsSlice));
    ModeTagOf(p, other) = std::string(ModeTagFor(DigitAt(status_field, status::kMode)));
    p.rig.vfo_record_missing[other] = false;
  }
  p.ReplyBuffer.clear();
  Send(p, SelectFunctionCommand(in_use));
  SetColour(p, 7);
  DrawVfoBox(p);
}

}  // namespace cat940
