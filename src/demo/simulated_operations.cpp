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

// The frequency field on row 5: FreqText ends at column 36.
constexpr int kFreqRow = 5;
constexpr int kFreqEndColumn = 36;
constexpr int kFreqColour = 13;

}  // namespace

void SimulatedTransceiver::StoreReply(Panel& p) {
  if (IsFunction(p.FunctionCode)) state_.VfoState[p.FunctionCode] = p.ReplyBuffer;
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
  const int column = kFreqEndColumn + 1 - static_cast<int>(p.FreqText.size());
  PrintIn(p, kFreqColour, kFreqRow, column, p.FreqText);
}

}  // namespace cat940
