// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/lockouts.h"

#include "entry/key_codes.h"
#include "memory/memory_keys.h"
#include "memory/scan_keys.h"
#include "tuning/tuning_keys.h"

namespace cat940 {
namespace {

// The keys of one character, which no scan holds back.
constexpr int kCharacterKey = -1;

struct Lockout {
  PanelFunction function;
  bool (*refused)(const Panel&);  // the handler's own guard
  int key_code;                   // the extended key that stands for the function, if it is one
};

constexpr Lockout kLockouts[] = {
    {PanelFunction::kFrequency, SetFrequencyRefused, kCharacterKey},
    {PanelFunction::kMode, SelectModeRefused, kCharacterKey},
    {PanelFunction::kVfo, ToggleVfoRefused, kCharacterKey},
    {PanelFunction::kMemory, ToggleMemoryRefused, key_code::kF1},
    // "*", which no scan holds back (F10 is).
    {PanelFunction::kTransmit, ToggleTransmitRefused, kCharacterKey},
    {PanelFunction::kSplit, ToggleSplitRefused, kCharacterKey},
    {PanelFunction::kRit, ToggleRitRefused, kCharacterKey},
    {PanelFunction::kXit, ToggleXitRefused, kCharacterKey},
    {PanelFunction::kLock, ToggleLockRefused, kCharacterKey},
    {PanelFunction::kOffsetUp, StepOffsetRefused, key_code::kUp},
    {PanelFunction::kOffsetDown, StepOffsetRefused, key_code::kDown},
    {PanelFunction::kOffsetClear, ClearOffsetRefused, kCharacterKey},
};

}  // namespace

bool Refused(const Panel& p, PanelFunction function) {
  for (const Lockout& l : kLockouts) {
    if (l.function == function) return l.refused(p) || ScanHoldsBackExtendedKey(p, l.key_code);
  }
  return false;
}

}  // namespace cat940
