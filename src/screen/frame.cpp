#include "panel/operations.h"
#include "screen/layout.h"
#include "screen/screen_routines.h"

namespace cat940 {

void DrawFrame(Panel& p) {
  for (const FrameItem& item : FrameItems(p.program)) {
    SetColour(p, item.colour);
    int row = item.row;
    for (const std::string& line : item.lines) Print(p, row++, item.column, line);
  }
  SetColour(p, kNormalColour);
}

void HighlightLegendWord(Panel& p, LegendWord word) {
  const LegendPlace place = LegendWordPlace(p.program, word);
  PrintIn(p, kHighlightColour, place.row, place.column, place.text);
}

void RestoreLegendWord(Panel& p, LegendWord word) {
  const LegendPlace place = LegendWordPlace(p.program, word);
  PrintIn(p, kNormalColour, place.row, place.column, place.text);
}

}  // namespace cat940
