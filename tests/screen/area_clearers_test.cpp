// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel/operations.h"
#include "screen/screen_routines.h"
#include "screen_fixture.h"

namespace cat940 {
namespace {

using testing::ScreenFixture;

struct Span {
  int row;
  int first_column;
  int length;
};

struct ClearerCase {
  const char* name;
  void (*clear)(Panel&);
  std::vector<Span> cleared;
};

const std::vector<ClearerCase> kClearers = {
    {"ClearRows14To17", ClearRows14To17, {{14, 1, 79}, {15, 1, 79}, {16, 1, 79}, {17, 1, 79}}},
    {"ClearRows14To16", ClearRows14To16, {{14, 1, 80}, {15, 1, 80}, {16, 1, 80}}},
    {"ClearRow17", ClearRow17, {{17, 1, 79}}},
    {"ClearRow25", ClearRow25, {{25, 1, 80}}},
    {"ClearVfoBox", ClearVfoBox, {{4, 53, 17}, {5, 53, 17}}},
};

bool InSpans(const std::vector<Span>& spans, int row, int column) {
  for (const Span& s : spans)
    if (s.row == row && column >= s.first_column && column < s.first_column + s.length)
      return true;
  return false;
}

// Every clearer blanks exactly its cells, in the colour in force, and leaves every other cell
// (row 25's neighbours included) and the colour in force as they were.
TEST(AreaClearers, BlankExactlyTheirCellsInTheColourInForce) {
  for (const ClearerCase& c : kClearers) {
    SCOPED_TRACE(c.name);
    ScreenFixture f;
    SetColour(f.panel, 14);
    for (int row = 1; row <= 25; ++row) Print(f.panel, row, 1, std::string(80, 'x'));
    SetColour(f.panel, 12);

    c.clear(f.panel);

    EXPECT_EQ(f.panel.screen.Colour(), 12);
    int wrong = 0;
    for (int row = 1; row <= 25; ++row) {
      for (int column = 1; column <= 80; ++column) {
        const Cell& cell = f.panel.screen.At(row, column);
        const bool cleared = InSpans(c.cleared, row, column);
        const char want_ch = cleared ? ' ' : 'x';
        const int want_fg = cleared ? 12 : 14;
        if (cell.ch != want_ch || cell.foreground != want_fg || cell.background != 0) {
          if (++wrong <= 5)
            ADD_FAILURE() << "(" << row << ", " << column << "): '" << cell.ch << "' fg "
                          << int{cell.foreground};
        }
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

// Replies arriving meanwhile never cut a clearer short: none of them lets reception run.
TEST(AreaClearers, AreNotInterruptedByReception) {
  for (const ClearerCase& c : kClearers) {
    SCOPED_TRACE(c.name);
    ScreenFixture f;
    c.clear(f.panel);
    EXPECT_EQ(f.transceiver.boundaries, 0);
  }
}

}  // namespace
}  // namespace cat940
