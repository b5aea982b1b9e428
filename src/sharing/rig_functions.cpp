// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/rig_functions.h"

namespace cat940 {
namespace {

// Maps a protocol name to its table entry by exact, case-sensitive match. The entries are constant
// and live as long as the program, so callers may keep the pointer they get.
constexpr RigFunction kFunctions[] = {
    {"RIT", PanelFunction::kRit, ToggleFeature::kRit, [](const Panel& p) { return p.RitOn; }},
    {"XIT", PanelFunction::kXit, ToggleFeature::kXit, [](const Panel& p) { return p.XitOn; }},
    {"LOCK", PanelFunction::kLock, ToggleFeature::kLock, [](const Panel& p) { return p.LockOn; }},
};

}  // namespace

const RigFunction* FindRigFunction(std::string_view name) {
  for (const RigFunction& f : kFunctions) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

}  // namespace cat940
