// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/operations.h"
#include "screen/layout.h"
#include "screen/screen_routines.h"

namespace cat940 {

void DrawFrame(Panel& p) {
  p.screen.SetWholeFields(WholeFields());
  for (const FrameItem& item : FrameItems(p.program)) {
    SetColour(p, item.colour);
    int row = item.row;
    for (const std::string& line : item.lines) Print(p, row++, item.column, line);
  }
  // The items leave their own colours behind, so the normal one is set last.
  SetColour(p, kNormalColour);
}

void PrintLegendWord(Panel& p, LegendWord word) {
  // The place depends on the program: the INC. FREQUENCY word starts at column 68 live and 67 in
  // the demo.
  const LegendPlace place = LegendWordPlace(p.program, word);
  Print(p, place.row, place.column, place.text);
}

void HighlightLegendWord(Panel& p, LegendWord word) {
  SetColour(p, kHighlightColour);
  PrintLegendWord(p, word);
  SetColour(p, kNormalColour);
}

void RestoreLegendWord(Panel& p, LegendWord word) {
  // The same text goes over the same cells, so just its colour changes.
  SetColour(p, kNormalColour);
  PrintLegendWord(p, word);
}

}  // namespace cat940
