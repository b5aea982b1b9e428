// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/offset_steps.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "panel/operations.h"
#include "sharing/rigctl_values.h"
#include "tuning/key_effects.h"

namespace cat940 {

std::optional<OffsetSteps> PlanOffsetSteps(const Panel& p, long long target_hz) {
  const long long target = target_hz / kOffsetStepHertz;
  const long long now = OffsetHertz(p.OffsetText) / kOffsetStepHertz;
  if (target == now) return std::nullopt;
  OffsetSteps steps;
  // From a clear: one command more than the steps from zero.
  if (target == 0 || 1 + std::llabs(target) < std::llabs(target - now)) {
    steps.clear_first = true;
    steps.up = target > 0;
    steps.left = std::llabs(target);
  } else {
    steps.up = target > now;
    steps.left = std::llabs(target - now);
  }
  return steps;
}

void MakeOffsetPiece(Panel& p, OffsetSteps& steps) {
  if (steps.clear_first) {
    ApplyOffsetClear(p);
    steps.clear_first = false;
    StepBoundary(p);
  }
  if (steps.left == 0) return;
  // Set up afresh for each piece: the panel's own keys may have used the step in between.
  PrepareOffsetStep(p, steps.up);
  const std::string command = p.CommandText;
  const std::int64_t start_ms = p.clock.NowMs();
  for (int made = 0; made < kStepsPerPiece && steps.left > 0; ++made) {
    if (made > 0 && p.clock.NowMs() - start_ms >= kPieceMs) break;
    MakeOffsetStep(p, command);
    --steps.left;
    StepBoundary(p);
  }
}

}  // namespace cat940
