// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/reported_panel.h"

#include <string>

#include "link/formats.h"

namespace cat940 {
namespace {

// Turns the rig's last status reply into a plain record, compares it with the decoded panel, and
// builds a corrected copy only when a field differs. An empty result therefore tells the caller to
// use the panel it passed in. A separate check on the passes made so far tells whether the rig has
// been read at all.
constexpr int kMemoryFunction = 2;

struct Reported {
  std::string freq_digits;
  int mode = 0;
  int function = 0;
  bool split = false, transmit = false, rit = false, xit = false, lock = false, mem_scan = false;
  std::string offset;
};

// Does not check the reply's length itself; the caller tests WholeStatusReply first.
Reported ReportedBy(const std::string& reply) {
  Reported r;
  r.freq_digits = SliceOf(reply, kFreqDigitsSlice);
  r.mode = DigitAt(reply, reply::kMode);
  r.function = DigitAt(reply, reply::kFunction);
  r.split = FlagAt(reply, reply::kSplit);
  r.transmit = FlagAt(reply, reply::kTransmit);
  r.rit = FlagAt(reply, reply::kRit);
  r.xit = FlagAt(reply, reply::kXit);
  r.lock = FlagAt(reply, reply::kLock);
  r.mem_scan = FlagAt(reply, reply::kMemScan);
  r.offset = OffsetTextOf(SliceOf(reply, kStatusFieldSlice));
  return r;
}

// Must compare the same fields PanelAsReported writes, or a difference in one left out goes
// unnoticed.
bool Matches(const Panel& p, const Reported& r) {
  return p.FreqDigits == r.freq_digits && p.ModeCode == r.mode && p.FunctionCode == r.function &&
         p.MemoryModeOn == (r.function == kMemoryFunction) && p.SplitOn == r.split &&
         p.TransmitOn == r.transmit && p.RitOn == r.rit && p.XitOn == r.xit &&
         p.LockOn == r.lock && p.MemScanOn == r.mem_scan && p.OffsetText == r.offset;
}

}  // namespace

void PanelAsReported(const Panel& p, std::optional<Panel>& reported) {
  // Callers reuse this optional, so an earlier view must not outlive the early returns below.
  reported.reset();
  if (p.demo() || !WholeStatusReply(p.rig.reply)) return;
  const Reported r = ReportedBy(p.rig.reply);
  if (Matches(p, r)) return;
  // Copying the whole panel keeps what the reply does not supply, such as the VFO box lines.
  Panel& view = reported.emplace(p);
  view.FreqDigits = r.freq_digits;
  view.ModeCode = r.mode;
  view.FunctionCode = r.function;
  view.MemoryModeOn = r.function == kMemoryFunction;
  view.SplitOn = r.split;
  view.TransmitOn = r.transmit;
  view.RitOn = r.rit;
  view.XitOn = r.xit;
  view.LockOn = r.lock;
  view.MemScanOn = r.mem_scan;
  view.OffsetText = r.offset;
}

bool RigRead(const Panel& p) {
  // The synchronisation's two records make two passes; cat940's main loop then takes its first
  // reply, whose decode (the third pass) may wait for the next reply when its frequency changed.
  if (p.StartupPasses >= 3) return true;
  // After two passes the demo counts as read, but cat940 still needs a non-empty reply.
  return p.StartupPasses == 2 && (p.demo() || !p.rig.reply.empty());
}

}  // namespace cat940
