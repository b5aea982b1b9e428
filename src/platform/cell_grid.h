// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The panel's screen: 80 x 25 cells, each a code page 437 character and a PC text attribute,
// like the text video memory the panel was drawn for. Writes are clipped, never scrolled.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cat940 {

// A run of cells on one row that reads as one value (a frequency, an offset): when any cell of
// it changes, a presenter sends the whole run, so that a reader of what the terminal writes
// gets the whole value, not one changed digit.
struct GridField {
  int row;
  int column;
  int width;
  bool operator==(const GridField&) const = default;
};

// A PC text attribute: foreground 0-15, background 0-7, blink.
struct Cell {
  unsigned char ch = ' ';
  std::uint8_t foreground = 7;
  std::uint8_t background = 0;
  bool blink = false;
  bool operator==(const Cell&) const = default;
};

class CellGrid {
 public:
  static constexpr int kRows = 25;
  static constexpr int kColumns = 80;

  CellGrid();

  // The colour in force: 0-15, plus 16 for blinking (30 is blinking yellow).
  void SetColour(int colour, int background = 0);
  int Colour() const { return colour_; }
  int Background() const { return background_; }

  // Writes CP437 bytes from (row, column), 1-based, in the colour in force; whatever would
  // fall past column 80 is dropped, and rows outside 1-25 are ignored.
  void Write(int row, int column, std::string_view text);
  // Blanks every cell in white on black and takes the cursor's place away; the colour in force
  // is not changed.
  void Clear();

  // The cursor stands where the operator's attention is (a prompt's answer, the frequency
  // field), so that a screen reader or a braille display that follows it finds the question;
  // it is shown only while the operator types a line. A place past column 80 is column 80.
  // PlaceCursor: there, hidden. ShowCursor: there, shown. HideCursor: hidden where it stands.
  void PlaceCursor(int row, int column);
  void ShowCursor(int row, int column);
  void HideCursor();
  bool CursorShown() const { return cursor_shown_; }
  bool CursorPlaced() const { return cursor_row_ > 0; }
  int CursorRow() const { return cursor_row_; }  // 0: no place given yet
  int CursorColumn() const { return cursor_column_; }

  // The runs that go out whole; a field that does not fit on the screen is ignored.
  void SetWholeFields(std::vector<GridField> fields);
  const std::vector<GridField>& WholeFields() const { return whole_fields_; }

  const Cell& At(int row, int column) const;
  // The 80 characters of a row, CP437 bytes.
  std::string RowText(int row) const;
  // Characters of a row from a column on, as many as asked.
  std::string Text(int row, int column, int length) const;

  // Writes that fell off the screen, counted for the checks of the fuzzing and the soak: a row
  // outside 1-25 or a start before column 1 (the panel's layout never does that), and text
  // running past column 80 (only a long typed line's echo does, cut at the edge).
  std::uint64_t StrayWrites() const { return stray_writes_; }
  std::uint64_t WritesPastColumn80() const { return writes_past_column_80_; }

  // Bumped by every write that changes a cell and by every clear, so a presenter can skip an
  // unchanged screen.
  std::uint64_t Version() const { return version_; }

 private:
  void SetCursor(int row, int column, bool shown);

  std::array<std::array<Cell, kColumns>, kRows> cells_;
  int colour_ = 7;
  int background_ = 0;
  int cursor_row_ = 0;  // 0: not placed
  int cursor_column_ = 0;
  bool cursor_shown_ = false;
  std::vector<GridField> whole_fields_;
  std::uint64_t version_ = 0;
  std::uint64_t stray_writes_ = 0;
  std::uint64_t writes_past_column_80_ = 0;
};

// The Unicode form of a CP437 character, for the terminal and for readable test output.
char32_t Cp437ToUnicode(unsigned char ch);
// A CP437 text as UTF-8.
std::string Cp437ToUtf8(std::string_view text);

}  // namespace cat940
