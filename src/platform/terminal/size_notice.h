// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The notice a terminal too small for the grid shows in its place: the size it needs and has,
// what the rig is doing that must not go unseen, and what the keys do meanwhile.

#include <string>
#include <vector>

#include "platform/presenter.h"

namespace cat940 {

struct SizeNoticeLine {
  std::string text;
  bool alert;  // the rig's activity: shown bright
  bool operator==(const SizeNoticeLine&) const = default;
};

// The first line says the sizes; one line follows for each activity, then the keys' line.
std::vector<SizeNoticeLine> SizeNotice(int rows, int columns, const RigActivity& activity);

}  // namespace cat940
