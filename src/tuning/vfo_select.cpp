// SPDX-License-Identifier: GPL-3.0-or-later
// The V key outside the memory function: switches between VFO A and VFO B.

#include "link/formats.h"
#include "panel/operations.h"
#include "screen/layout.h"
#include "tuning/key_effects.h"
#include "tuning/tuning_keys.h"

namespace cat940 {
namespace {

// The letter after "V - VFO-" names the VFO the next V selects. It is written highlighted and
// stays so until the status display, having seen the new function, writes it again normally.
int NewVfoLetterColour(const Panel& p) { return p.demo() ? 13 : kHighlightColour; }

}  // namespace

bool ToggleVfoRefused(const Panel& p) {
  return p.MemoryModeOn || p.TransmitOn || (p.demo() && (p.MemScanOn || p.ProgScanOn));
}

void ToggleVfo(Panel& p) {
  if (ToggleVfoRefused(p)) return;
  SelectVfo(p, p.FunctionCode != 0 ? 0 : 1);
}

void SelectVfo(Panel& p, int vfo) {
  SetColour(p, NewVfoLetterColour(p));
  p.FunctionCode = vfo;
  p.LegendVfoLetter = std::string(1, vfo == 0 ? 'B' : 'A');
  Print(p, kVfoLetterRow, kVfoLetterColumn, p.LegendVfoLetter);
  SetColour(p, kNormalColour);
  Send(p, SelectFunctionCommand(p.FunctionCode));
}

}  // namespace cat940
