// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>

#include "panel/operations.h"
#include "screen/screen_routines.h"

namespace cat940 {

void PrintNoticeLine(Panel& p, int row, std::string_view text) {
  const int column = 1 + (CellGrid::kColumns - static_cast<int>(text.size())) / 2;
  PrintIn(p, kNoticeColour, row, column, text);
}
namespace {

// Blanks in the colour in force. Printing is no step boundary, so reception never cuts a
// clearer short.
void Blank(Panel& p, int row, int column, int count) {
  Print(p, row, column, std::string(static_cast<std::size_t>(count), ' '));
}

}  // namespace

void ClearRows14To17(Panel& p) {
  for (int row = 14; row <= 17; ++row) Blank(p, row, 1, 79);
}

void ClearRows14To16(Panel& p) {
  for (int row = 14; row <= 16; ++row) Blank(p, row, 1, 80);
}

void ClearRow17(Panel& p) { Blank(p, 17, 1, 79); }

// The grid never scrolls, so a full row 25 is safe.
void ClearRow25(Panel& p) { Blank(p, 25, 1, 80); }

void ClearVfoBox(Panel& p) {
  Blank(p, 4, 53, 17);
  Blank(p, 5, 53, 17);
}

}  // namespace cat940
