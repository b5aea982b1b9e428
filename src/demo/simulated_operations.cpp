// SPDX-License-Identifier: GPL-3.0-or-later
// The operations of the simulated transceiver that the command rows and the demo's handlers
// share: storing the current reply, clearing split, reading stored replies and redrawing the
// frequency field from one.

#include <string>

#include "demo/simulated_transceiver.h"
#include "link/formats.h"
#include "panel/operations.h"
#include "panel/panel.h"
#include "screen/status_display.h"

namespace cat940 {
namespace {

bool IsFunction(int k) { return k >= SimulatedState::kVfoA && k <= SimulatedState::kMemory; }

// Only whole status replies are stored: right after start-up ReplyBuffer still holds VFO A's
// 38-character information record, and a key handled before the first status query must not
// leave a short text in a VFO's place.
bool IsWholeReply(const std::string& reply) {
  return reply.size() == static_cast<std::size_t>(kStatusReplyLength) && reply[0] == 'L';
}

}  // namespace

void SimulatedTransceiver::StoreReply(Panel& p) {
  if (IsFunction(p.FunctionCode)) StoreInto(p.FunctionCode, p.ReplyBuffer);
}

void SimulatedTransceiver::StoreInto(int k, const std::string& reply) {
  if (IsFunction(k) && IsWholeReply(reply)) state_.VfoState[k] = reply;
}

void SimulatedTransceiver::ClearSimulatedSplit() {
  SetCharAt(state_.VfoState[SimulatedState::kVfoA], reply::kSplit, '0');
  SetCharAt(state_.VfoState[SimulatedState::kVfoB], reply::kSplit, '0');
}

std::string SimulatedTransceiver::MemorySlotReply(const Panel& p) const {
  const int slot = DigitAt(p.MemBank, 1) * 10 + DigitAt(p.MemChannel, 1);
  if (slot >= SimulatedState::kMemorySlots) return {};
  return state_.MemoryTable[slot];
}

std::string SimulatedTransceiver::StoredReply(const Panel& p, int k) const {
  if (!IsFunction(k)) return {};
  if (k == SimulatedState::kMemory && state_.VfoState[k].empty()) return MemorySlotReply(p);
  return state_.VfoState[k];
}

void SimulatedTransceiver::RedrawFromStoredReply(Panel& p, int k) {
  p.FreqDigits = SliceOf(StoredReply(p, k), kFreqDigitsSlice);
  FormatFrequency(p);
  ShowFrequencyField(p);
}

}  // namespace cat940
