// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/cell_grid.h"

#include <stdexcept>
#include <utility>

namespace cat940 {

// Holds the panel's screen as an array of cells plus one cursor place, changed only through the
// methods here. Positions arrive 1-based and are checked or clipped before they become 0-based
// indexes. A version number rises when a cell or the cursor changes, and at each clear, so a
// presenter can compare numbers instead of cells. Text stays in code page 437 until the two
// conversion functions at the end turn it into UTF-8.
CellGrid::CellGrid() { Clear(); }

void CellGrid::SetColour(int colour, int background) {
  colour_ = colour;
  background_ = background;
}

void CellGrid::Write(int row, int column, std::string_view text) {
  // Both counters are updated before the row check returns, so one write off the screen can raise
  // both. Empty text at a column below 1 is not counted.
  if (row < 1 || row > kRows || (column < 1 && !text.empty())) ++stray_writes_;
  // Text of 3 characters at column 78 ends at 80 and fits; a fourth would end at 81 and count.
  if (column + static_cast<long long>(text.size()) - 1 > kColumns) ++writes_past_column_80_;
  if (row < 1 || row > kRows) return;
  Cell cell;
  cell.foreground = static_cast<std::uint8_t>(colour_ & 15);
  cell.blink = (colour_ & 16) != 0;
  cell.background = static_cast<std::uint8_t>(background_ & 7);
  bool changed = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int c = column + static_cast<int>(i);
    if (c > kColumns) break;
    // Skipped characters still use up their columns: "ABCD" written from column -1 shows C in
    // column 1 and D in column 2.
    if (c < 1) continue;
    cell.ch = static_cast<unsigned char>(text[i]);
    Cell& target = cells_[row - 1][c - 1];
    if (target == cell) continue;
    target = cell;
    changed = true;
  }
  // A write that changes nothing (the panel rewrites indicators it already shows) leaves the
  // version alone, so the presenter has nothing to do.
  if (changed) ++version_;
}

void CellGrid::Clear() {
  for (auto& row : cells_) row.fill(Cell{});
  cursor_row_ = cursor_column_ = 0;
  cursor_shown_ = false;
  ++version_;
}

void CellGrid::PlaceCursor(int row, int column) { SetCursor(row, column, false); }

void CellGrid::ShowCursor(int row, int column) { SetCursor(row, column, true); }

void CellGrid::SetCursor(int row, int column, bool shown) {
  // A row off the screen hides the cursor but leaves its last place stored.
  if (row < 1 || row > kRows) return HideCursor();
  if (column > kColumns) column = kColumns;
  if (column < 1) column = 1;
  if (row == cursor_row_ && column == cursor_column_ && shown == cursor_shown_) return;
  cursor_row_ = row;
  cursor_column_ = column;
  cursor_shown_ = shown;
  ++version_;
}

void CellGrid::HideCursor() {
  if (!cursor_shown_) return;
  cursor_shown_ = false;
  ++version_;
}

// Leaves the version alone, so new fields do not by themselves mark the screen as changed.
void CellGrid::SetWholeFields(std::vector<GridField> fields) {
  std::erase_if(fields, [](const GridField& f) {
    return f.row < 1 || f.row > kRows || f.column < 1 || f.width < 1 ||
           f.column + f.width - 1 > kColumns;
  });
  whole_fields_ = std::move(fields);
}

const Cell& CellGrid::At(int row, int column) const {
  if (row < 1 || row > kRows || column < 1 || column > kColumns)
    throw std::out_of_range("cell outside the 80x25 screen");
  return cells_[row - 1][column - 1];
}

std::string CellGrid::RowText(int row) const { return Text(row, 1, kColumns); }

std::string CellGrid::Text(int row, int column, int length) const {
  std::string text;
  // Stops at column 80, so the result may be shorter than asked; a row or column below 1 makes At
  // throw once a cell is read.
  for (int c = column; c < column + length && c <= kColumns; ++c)
    text.push_back(static_cast<char>(At(row, c).ch));
  return text;
}

char32_t Cp437ToUnicode(unsigned char ch) {
  switch (ch) {
    case 176: return U'\u2591';
    case 177: return U'\u2592';
    case 178: return U'\u2593';
    case 179: return U'\u2502';
    case 191: return U'\u2510';
    case 192: return U'\u2514';
    case 193: return U'\u2534';
    case 194: return U'\u252C';
    case 195: return U'\u251C';
    case 196: return U'\u2500';
    case 197: return U'\u253C';
    case 180: return U'\u2524';
    case 217: return U'\u2518';
    case 218: return U'\u250C';
    case 219: return U'\u2588';
    case 0: return U' ';
    default: break;
  }
  if (ch < 32 || ch >= 127) return U'?';
  return ch;
}

std::string Cp437ToUtf8(std::string_view text) {
  std::string out;
  for (unsigned char ch : text) {
    const char32_t u = Cp437ToUnicode(ch);
    if (u < 0x80) {
      out.push_back(static_cast<char>(u));
    } else if (u < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (u >> 6)));
      out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    } else {
      // Three bytes carry 4, 6 and 6 bits: U+2500, a horizontal line, becomes E2 94 80.
      out.push_back(static_cast<char>(0xE0 | (u >> 12)));
      out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    }
  }
  return out;
}

}  // namespace cat940
