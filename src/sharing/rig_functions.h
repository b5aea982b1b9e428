// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rig's functions that \get_func and \set_func name: RIT, XIT and the frequency lock, each
// with the key that switches it and the flag that says whether it is on.

#include <string_view>

#include "panel/panel.h"
#include "sharing/lockouts.h"
#include "tuning/key_effects.h"

namespace cat940 {

struct RigFunction {
  std::string_view name;
  PanelFunction function;
  ToggleFeature feature;
  bool (*is_on)(const Panel&);
};

// The function by its protocol name, or null for one the TS-940S does not serve.
const RigFunction* FindRigFunction(std::string_view name);

}  // namespace cat940
