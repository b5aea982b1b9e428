// SPDX-License-Identifier: GPL-3.0-or-later
// The M key: the mode menu in its plain form, which sends the chosen mode itself.

#include "screen/layout.h"
#include "screen/screen_routines.h"
#include "tuning/mode_menu.h"
#include "tuning/tuning_keys.h"

namespace cat940 {

bool SelectModeRefused(const Panel& p) {
  return p.MemoryModeOn || p.TransmitOn || (p.demo() && (p.MemScanOn || p.ProgScanOn));
}

void SelectMode(Panel& p) {
  if (SelectModeRefused(p)) return;
  HighlightLegendWord(p, LegendWord::kMode);
  p.ModeMenuCombined = false;
  ModeMenu(p);
}

}  // namespace cat940
