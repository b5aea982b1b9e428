// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/cell_grid.h"

#include <gtest/gtest.h>

namespace cat940 {
namespace {

// Each grid test writes to a fresh CellGrid and reads back its text, cells, counters, cursor or
// version. Positions are row first, then column, both counted from 1, up to row 25 and column 80.
// The last test needs no grid and checks the conversion of characters alone.
TEST(CellGrid, WritesPastColumn80OrOutsideTheRowsAreClipped) {
  CellGrid grid;
  grid.Write(25, 78, "ABCDE");
  // A, B and C land in columns 78 to 80; D and E are dropped, not wrapped.
  EXPECT_EQ(grid.Text(25, 76, 5), "  ABC");
  grid.Write(26, 1, "X");
  grid.Write(0, 1, "X");
  for (int row = 1; row <= 24; ++row) EXPECT_EQ(grid.RowText(row), std::string(80, ' ')) << row;
}

TEST(CellGrid, WritesOffTheScreenAreCounted) {
  CellGrid grid;
  grid.Write(5, 1, std::string(80, 'x'));  // exactly to column 80
  grid.Write(25, 80, "y");
  EXPECT_EQ(grid.StrayWrites(), 0u);
  EXPECT_EQ(grid.WritesPastColumn80(), 0u);
  grid.Write(25, 78, "ABCDE");
  // Counts writes, not lost characters: two were cut off here, in one write.
  EXPECT_EQ(grid.WritesPastColumn80(), 1u);
  grid.Write(26, 1, "X");
  grid.Write(0, 1, "X");
  grid.Write(3, 0, "X");
  // Row 26, row 0 and column 0 make three; the clipped write above started on the screen and is
  // not among them.
  EXPECT_EQ(grid.StrayWrites(), 3u);
}

TEST(CellGrid, CellsTakeTheColourInForce) {
  CellGrid grid;
  // 30 is 16 + 14: the 16 sets blinking and 14 is the colour the cell keeps.
  grid.SetColour(30);  // blinking yellow
  grid.Write(14, 39, "D");
  grid.SetColour(0, 7);  // the reverse-video prompt
  grid.Write(25, 1, "H");
  EXPECT_EQ(grid.At(14, 39), (Cell{'D', 14, 0, true}));
  EXPECT_EQ(grid.At(25, 1), (Cell{'H', 0, 7, false}));
  EXPECT_EQ(grid.At(1, 1), (Cell{' ', 7, 0, false}));
}

TEST(CellGrid, OnlyAChangingWriteBumpsTheVersion) {
  CellGrid grid;
  grid.Write(5, 27, "3.762.50");
  const auto version = grid.Version();
  grid.Write(5, 27, "3.762.50");
  EXPECT_EQ(grid.Version(), version);
  // The characters stay the same, so the new colour alone must count as a change.
  grid.SetColour(13);
  grid.Write(5, 27, "3.762.50");
  EXPECT_NE(grid.Version(), version);
}

TEST(CellGrid, TheTypingCursorStaysOnTheScreenAndMovingItIsAChange) {
  CellGrid grid;
  EXPECT_FALSE(grid.CursorShown());
  auto version = grid.Version();
  grid.ShowCursor(16, 95);  // a long typed line runs past the edge
  EXPECT_TRUE(grid.CursorShown());
  EXPECT_EQ(grid.CursorRow(), 16);
  EXPECT_EQ(grid.CursorColumn(), 80);
  EXPECT_NE(grid.Version(), version);
  version = grid.Version();
  // Column 95 was already held at 80, so this is the same place and no change.
  grid.ShowCursor(16, 80);
  EXPECT_EQ(grid.Version(), version);
  grid.HideCursor();
  EXPECT_FALSE(grid.CursorShown());
  EXPECT_NE(grid.Version(), version);
}

TEST(CellGrid, LineDrawingCharactersBecomeTheirUnicodeForms) {
  EXPECT_EQ(Cp437ToUtf8("\xDA\xC4\xBF\xB3\xC0\xD9\xC2\xB1"), "┌─┐│└┘┬▒");
  EXPECT_EQ(Cp437ToUtf8("F.LOCK"), "F.LOCK");
}

}  // namespace
}  // namespace cat940
