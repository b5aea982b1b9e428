// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The RIT/XIT offset as the TS-940S sets it: it only clears ("RC;") and steps 10 Hz up or down
// ("RU;", "RD;"), one offset for RIT and XIT. A set goes from the offset the rig has now, or
// from a clear when that takes fewer commands, and its steps are made a piece at a time between
// the panel's passes, so that a large offset never holds the panel.

#include <optional>

#include "panel/panel.h"

namespace cat940 {

// The largest offset the rig steps to, in hertz, and the size of one step.
inline constexpr long long kLargestOffsetHertz = 9'990;
inline constexpr long long kOffsetStepHertz = 10;
// One piece: at most this many steps, and no more once this much time has gone.
inline constexpr int kStepsPerPiece = 16;
inline constexpr int kPieceMs = 120;

struct OffsetSteps {
  bool clear_first = false;  // "RC;" before the steps
  bool up = true;
  long long left = 0;        // steps still to make
};

// The way from the offset the panel has decoded to target_hz (hertz below 10 dropped); nothing
// when the rig is there already.
std::optional<OffsetSteps> PlanOffsetSteps(const Panel& p, long long target_hz);

// Makes up to one piece of the steps (after the clear, when it is still to come), with a step
// boundary after each so that the line is read and other clients' gets answered meanwhile.
void MakeOffsetPiece(Panel& p, OffsetSteps& steps);

}  // namespace cat940
