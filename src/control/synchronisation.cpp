// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/synchronisation.h"

#include "link/formats.h"
#include "panel/operations.h"
#include "screen/status_display.h"

namespace cat940 {
namespace {

// Pauses, in BusyWait counts: the VFO switch, VFO B's record, VFO A's record.
constexpr int kSwitchPause = 55;
constexpr int kFirstRecordPause = 120;
constexpr int kSecondRecordPause = 75;

// Decodes the information record that has arrived: only its last 38 characters count, so stray
// characters before it are dropped. An empty answer decodes as empty text, and so does one whose
// layout does not hold (partial, garbled): none of it is taken.
void DecodeInfoRecord(Panel& p) {
  p.ReplyBuffer = LastChars(p.ReplyBuffer, kInfoRecordLength);
  if (!WholeInfoRecord(p.ReplyBuffer)) p.ReplyBuffer.clear();
  p.FreqDigits = SliceOf(p.ReplyBuffer, kInfoFreqDigitsSlice);
  FormatFrequency(p);
  p.StatusField = SliceOf(p.ReplyBuffer, kInfoStatusFieldSlice);
  p.ReplyBuffer.clear();
  DecodeStatusField(p);
}

}  // namespace

void SyncWithTransceiver(Panel& p) {
  p.rig.ForgetReply();  // what is shown next comes from the records
  Send(p, kPlainStateCommands);
  Send(p, kScansOffCommands);
  Send(p, SelectFunctionCommand(1));  // VFO B
  BusyWait(p, kSwitchPause);
  Send(p, kInfoQuery);
  BusyWait(p, kFirstRecordPause);
  DecodeInfoRecord(p);

  Send(p, SelectFunctionCommand(0));  // VFO A
  Send(p, kInfoQuery);
  BusyWait(p, kSecondRecordPause);
  DecodeInfoRecord(p);
}

}  // namespace cat940
