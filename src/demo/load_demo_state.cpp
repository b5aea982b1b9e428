// SPDX-License-Identifier: GPL-3.0-or-later
#include "demo/load_demo_state.h"

#include <string>
#include <string_view>

#include "demo/demo_data.h"
#include "link/formats.h"
#include "screen/status_display.h"

namespace cat940 {
namespace {

// Decodes an information record as the start-up synchronisation decodes the transceiver's.
void TakeRecord(Panel& p, std::string_view record) {
  p.ReplyBuffer = std::string(record);
  p.FreqDigits = SliceOf(p.ReplyBuffer, kInfoFreqDigitsSlice);
  FormatFrequency(p);
  p.StatusField = SliceOf(p.ReplyBuffer, kInfoStatusFieldSlice);
}

std::string WholeReply(std::string_view record) {
  std::string reply(kPlainFlags);
  reply += record;
  return reply;
}

}  // namespace

void LoadCannedMemories(SimulatedState& sim) {
  for (const CannedChannel& c : kCannedChannels) {
    sim.MemoryTable[c.bank * 10 + c.channel] = CannedMemoryReply(c);
  }
}

void LoadDemoState(Panel& p, SimulatedState& sim) {
  p.ProgScanOn = false;
  p.LockOn = false;
  p.HoldOn = false;
  p.MemScanOn = false;

  LoadCannedMemories(sim);

  // VFO B first: decoded, then stored.
  TakeRecord(p, kVfoBRecord);
  DecodeStatusField(p);
  sim.VfoState[SimulatedState::kVfoB] = WholeReply(kVfoBRecord);

  // Then VFO A: stored, then decoded; it is the function in use from here on.
  TakeRecord(p, kVfoARecord);
  sim.VfoState[SimulatedState::kVfoA] = WholeReply(kVfoARecord);
  DecodeStatusField(p);
}

}  // namespace cat940
