// SPDX-License-Identifier: GPL-3.0-or-later
// C: clears the RIT/XIT offset. The legend word stays bright for a short pause after the
// command; the shown offset follows from the next status reply (in the demo, at once).

#include <string>
#include <string_view>

#include "entry/leading_decimal.h"
#include "link/formats.h"
#include "panel/operations.h"
#include "screen/layout.h"
#include "screen/screen_routines.h"
#include "tuning/key_effects.h"
#include "tuning/tuning_keys.h"

namespace cat940 {
namespace {

constexpr int kHighlightCounts = 400;
constexpr int kOffsetRow = 5, kOffsetColumn = 45;
constexpr std::string_view kClearedOffset = " 0.000";

}  // namespace

bool OffsetAlreadyClear(const Panel& p) { return ReadLeadingDecimal(p.OffsetText).IsZero(); }

// Nothing to clear while the shown offset reads zero (or before any status reply).
bool ClearOffsetRefused(const Panel& p) {
  return OffsetAlreadyClear(p) || (p.demo() && (p.ProgScanOn || p.MemScanOn));
}

void ClearOffset(Panel& p) {
  if (ClearOffsetRefused(p)) return;
  HighlightLegendWord(p, LegendWord::kClearOffset);
  ApplyOffsetClear(p);
  BusyWait(p, kHighlightCounts);
  RestoreLegendWord(p, LegendWord::kClearOffset);
}

void ApplyOffsetClear(Panel& p) {
  if (p.demo()) {
    p.OffsetValue = 0;
    p.OffsetText = std::string(kClearedOffset);
    PrintIn(p, kNormalColour, kOffsetRow, kOffsetColumn, kClearedOffset);
  }
  Send(p, kClearOffsetCommand);
}

}  // namespace cat940
