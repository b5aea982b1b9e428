// SPDX-License-Identifier: GPL-3.0-or-later
#include "virtual_ts940/rig_state.h"

namespace cat940 {
namespace {

struct StoredChannel {
  int bank;
  int channel;
  Channel contents;
};

// A few band frequencies, so that recall and scans have something to show; the rest are empty.
constexpr StoredChannel kStartMemories[] = {
    {1, 0, {14'350'000, 2}}, {1, 1, {1'840'000, 1}},  {1, 2, {3'762'500, 1}},
    {1, 3, {7'050'000, 1}},  {1, 4, {10'120'000, 3}}, {1, 5, {14'070'000, 6}},
    {1, 6, {18'100'000, 2}}, {1, 7, {21'300'000, 2}}, {1, 8, {28'500'000, 5}},
    {1, 9, {14'000'000, 3}}, {2, 0, {29'600'000, 4}}, {2, 1, {5'000'000, 5}},
};

}  // namespace

Channel& RigState::current() {
  switch (function) {
    case Function::kVfoA: return vfo_a;
    case Function::kVfoB: return vfo_b;
    case Function::kMemory: break;
  }
  return memory(bank, channel);
}

const Channel& RigState::current() const { return const_cast<RigState&>(*this).current(); }

RigState StartState() {
  RigState state;
  for (const StoredChannel& stored : kStartMemories) {
    state.memory(stored.bank, stored.channel) = stored.contents;
  }
  return state;
}

}  // namespace cat940
