// SPDX-License-Identifier: GPL-3.0-or-later
// cat940demo from its start: the title screen, a key, the panel with the canned state, and Q.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "control/program.h"
#include "support/demo_fixture.h"
#include "platform/cell_grid.h"
#include "screen/layout.h"

namespace cat940::testing {
namespace {

// Keeps the last picture presented before each of two moments.
class SnapshotPresenter final : public Presenter {
 public:
  SnapshotPresenter(Clock& clock, std::int64_t first_ms, std::int64_t second_ms)
      : clock_(clock), first_ms_(first_ms), second_ms_(second_ms) {}
  // Each call overwrites the earlier copy until the clock reaches the limit, which leaves the last
  // picture before it. The comparison is strict: with limits of 100 and 1100 ms, a picture at 99
  // ms goes into both copies, one at 100 ms into the second alone, and one at 1100 ms into
  // neither.
  void Present(const CellGrid& grid) override {
    if (clock_.NowMs() < first_ms_) before_first = grid;
    if (clock_.NowMs() < second_ms_) before_second = grid;
  }
  CellGrid before_first;
  CellGrid before_second;

 private:
  // Held by reference, so the clock must outlive the presenter.
  Clock& clock_;
  std::int64_t first_ms_;
  std::int64_t second_ms_;
};

// The expected picture, written at (row, column) like the panel writes it.
class Picture {
 public:
  Picture() { rows_.fill(std::string(CellGrid::kColumns, ' ')); }
  // Rows and columns count from 1, as on the screen. The text replaces as many characters as it
  // has, so a row keeps its width as long as the text ends inside it; text running past the last
  // column would make the row longer and fail the comparison.
  void Put(int row, int column, std::string_view text) {
    rows_[row - 1].replace(column - 1, text.size(), text);
  }
  void PutDown(int row, int column, char ch, int rows) {
    for (int r = row; r < row + rows; ++r) Put(r, column, std::string(1, ch));
  }
  const std::string& Row(int row) const { return rows_[row - 1]; }

 private:
  std::array<std::string, CellGrid::kRows> rows_;
};

// The length leaves out the two corners: 68 from column 5 puts the right corner in column 74, and
// 0 gives two corners side by side.
std::string Edge(char left, int length, char right) {
  return left + std::string(length, cp437::kHorizontal) + right;
}

// Later writes cover earlier ones, so the order below matters wherever two texts share cells.
Picture DemoStartPicture() {
  using namespace cp437;
  Picture pic;
  pic.Put(1, 6, "** DEMO **");
  pic.Put(1, 22, std::string("Kenwood TS940S Controller") + std::string(kAuthorCredit));
  pic.Put(1, 65, "Vers. 1.3");
  // Outer frame, frequency box, VFO box and the small transmit box.
  pic.Put(2, 5, Edge(kTopLeft, 68, kTopRight));
  pic.PutDown(3, 5, kVertical, 10);
  pic.PutDown(3, 74, kVertical, 10);
  pic.Put(13, 5, Edge(kBottomLeft, 68, kBottomRight));
  pic.Put(3, 15, Edge(kTopLeft, 35, kTopRight));
  pic.PutDown(4, 15, kVertical, 2);
  pic.PutDown(4, 51, kVertical, 2);
  pic.Put(6, 15, Edge(kBottomLeft, 35, kBottomRight));
  pic.Put(3, 52, Edge(kTopLeft, 17, kTopRight));
  pic.PutDown(4, 52, kVertical, 2);
  pic.PutDown(4, 70, kVertical, 2);
  pic.Put(6, 52, Edge(kBottomLeft, 17, kBottomRight));
  pic.Put(8, 8, Edge(kTopLeft, 0, kTopRight));
  pic.Put(9, 8, std::string(2, kVertical));
  pic.Put(10, 8, Edge(kBottomLeft, 0, kBottomRight));
  // Has to come before the frequency value: the blanks between the label and the unit cover
  // columns 26 to 40, and the value goes into columns 27 to 36.
  pic.Put(5, 17, "Frequency               kHz");
  // The canned state: VFO A in LSB at 3.762.50, bank 1, channel 8, VFO B at 14.140.00 in USB.
  pic.Put(4, 25, " VFO-A      1");
  pic.Put(4, 42, "8");
  pic.Put(5, 27, "  3.762.50");
  pic.Put(5, 45, " 0.000");
  pic.Put(4, 53, "V-B 14.140.00 US");
  pic.Put(5, 53, "V-A  3.762.50 LS");
  pic.Put(7, 23, "LSB");
  pic.Put(11, 7, "RCV");
  // Legend rule and the demo's legend.
  pic.Put(18, 1, std::string(80, kHorizontal));
  pic.Put(19, 1, "F1 - MEMORY    F2 - SLOPE T.  V - VFO-       R - RIT      A|RT  - INC. FREQUENCY");
  pic.Put(20, 1, "F3 - M. CHNL+  F4 - VBT       F - FREQUENCY  X - XIT      R|LFT - DEC. FREQUENCY");
  pic.Put(21, 1, "F5 - M. BANK+  F6 - PG. SCAN  M - MODE       L - F.LOCK   R|UP  - INC. OFF SET");
  pic.Put(22, 1, "F7 - M. SCAN   F8 - S. HOLD   A - ANT.TUNE   S - SPLIT    O|DWN - DEC. OFF SET");
  pic.Put(23, 1, "F9 - M. WRITE  F10- SEND      Q - QUIT       * - SEND     W| C  - CLR. OFF SET");
  // Drawn after the rule and the legend, because the tees replace cells of the rule and the
  // vertical lines replace blanks between the legend's columns.
  for (int column : {15, 30, 45, 58}) {
    pic.Put(18, column, std::string(1, kTeeDown));
    pic.PutDown(19, column, kVertical, 5);
  }
  // Fills the blank after "V - VFO-", which ends in column 38 of the legend line above.
  pic.Put(19, 39, "B");
  return pic;
}

// The keyboard script and the presenter share these two times, so the snapshots end exactly when
// the keys are due: the title screen before the first, the panel before the second.
constexpr std::int64_t kTitleKeyMs = 100;
constexpr std::int64_t kQuitKeyMs = 1100;

class DemoStartTest : public ::testing::Test {
 protected:
  DemoStartTest() {
    keyboard.TypeAt(kTitleKeyMs, " ");
    keyboard.TypeAt(kQuitKeyMs, "Q");
    keyboard.EndScriptAt(kQuitKeyMs + 5000);
    p.simulation = &sim;
  }
  // Members are built in the order of declaration. The clock comes first because the keyboard and
  // the presenter take it, and the panel last because it takes all the others.
  VirtualClock clock;
  ScriptedKeyboard keyboard{clock};
  SnapshotPresenter presenter{clock, kTitleKeyMs, kQuitKeyMs};
  CountingBell bell;
  SimulatedTransceiver sim;
  Panel p{Program::kDemo, Platform{keyboard, clock, presenter, bell}, sim};
};

TEST_F(DemoStartTest, TitleScreenMarksTheDemonstration) {
  ASSERT_EQ(0, RunPanel(p));
  const CellGrid& title = presenter.before_first;
  EXPECT_EQ("KENWOOD TS940S CONTROLLER PROGRAM", title.Text(5, 24, 33));
  EXPECT_EQ("DEMO", title.Text(14, 39, 4));
  EXPECT_EQ(14, title.At(14, 39).foreground);
  EXPECT_TRUE(title.At(14, 39).blink);
  EXPECT_EQ(std::string(80, ' '), title.RowText(12));
}

TEST_F(DemoStartTest, PanelShowsTheCannedStateCellForCell) {
  ASSERT_EQ(0, RunPanel(p));
  // The second snapshot is the last picture before Q, taken when the blank key has already left
  // the title screen.
  const CellGrid& screen = presenter.before_second;
  const Picture expected = DemoStartPicture();
  for (int row = 1; row <= CellGrid::kRows; ++row) {
    SCOPED_TRACE(row);
    // Both sides are converted to UTF-8 so that a failure prints readable frame characters instead
    // of raw code page 437 bytes.
    EXPECT_EQ(Cp437ToUtf8(expected.Row(row)), Cp437ToUtf8(screen.RowText(row)));
  }
  // Colours: the banner, the frequency field and the VFO letter stand out; the rest is white.
  for (int column : {6, 15, 22, 65}) EXPECT_EQ(13, screen.At(1, column).foreground) << column;
  // Starts at 29 because the ten-character value begins in column 27 with two blanks.
  for (int column = 29; column <= 36; ++column) EXPECT_EQ(13, screen.At(5, column).foreground);
  EXPECT_EQ(7, screen.At(4, 26).foreground);  // " VFO-"
  EXPECT_EQ(13, screen.At(4, 30).foreground);  // "A"
  EXPECT_EQ(7, screen.At(4, 37).foreground);  // bank digit in VFO operation
  EXPECT_EQ(7, screen.At(5, 58).foreground);  // VFO box
  EXPECT_EQ(7, screen.At(19, 6).foreground);  // "MEMORY" not highlighted
  for (int row = 1; row <= CellGrid::kRows; ++row)
    for (int column = 1; column <= CellGrid::kColumns; ++column) {
      EXPECT_EQ(0, screen.At(row, column).background) << row << "," << column;
      EXPECT_FALSE(screen.At(row, column).blink) << row << "," << column;
    }
}

TEST_F(DemoStartTest, QuitClearsTheScreenAndEnds) {
  EXPECT_EQ(0, RunPanel(p));
  // Reads the panel's own grid after the run, since both snapshots stop before Q takes effect.
  for (int row = 1; row <= CellGrid::kRows; ++row)
    EXPECT_EQ(std::string(80, ' '), p.screen.RowText(row)) << row;
  // No key left over shows that the run took both the title key and Q.
  EXPECT_EQ(0u, keyboard.keys_left());
  EXPECT_EQ(0, bell.beeps);
}

}  // namespace
}  // namespace cat940::testing
