// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "panel/operations.h"
#include "screen/layout.h"
#include "screen/screen_routines.h"
#include "screen_fixture.h"

namespace cat940 {
namespace {

using testing::ScreenFixture;

// Code page 437 frame characters, by number.
constexpr char TL = '\xDA';  // 218
constexpr char TR = '\xBF';  // 191
constexpr char BL = '\xC0';  // 192
constexpr char BR = '\xD9';  // 217
constexpr char H = '\xC4';   // 196
constexpr char V = '\xB3';   // 179
constexpr char T = '\xC2';   // 194

// The count is the number of horizontals between the two corners, so the text is count + 2 long:
// Line(TL, 68, TR) has 70 characters and, written at column 5, ends at column 74, where the right
// side bar stands.
std::string Line(char left, int count, char right) {
  return left + std::string(static_cast<std::size_t>(count), H) + right;
}

// One fixed item: the same text at one column of each row from first to last.
struct Item {
  // Both rows are inclusive and the text is repeated whole on each of them; an item on one row has
  // first_row equal to last_row.
  int first_row;
  int last_row;
  int column;
  std::string text;
  int colour;
};

// The word after the arrow bar starts at column 68 here, so "INC.FREQUENCY" with its 13 letters
// ends exactly at column 80. Columns 15, 30, 45 and 58 hold blanks in every line, as the
// separators are drawn over them later.
const std::vector<std::string> kLiveLegend = {
    "F1 - MEMORY    F2 - SLOPE T.  V - VFO-       R - RIT      A| RT  - INC.FREQUENCY",
    "F3 - M. CHNL+  F4 - VBT       F - FREQUENCY  X - XIT      R| LFT - DEC.FREQUENCY",
    "F5 - M. BANK+  F6 - PG. SCAN  M - MODE       L - F.LOCK   R| UP  - INC. OFF SET",
    "F7 - M. SCAN   F8 - S. HOLD   A - ANT.TUNE   S - SPLIT    O| DWN - DEC. OFF SET",
    "F9 - M. WRITE  F10- SEND      Q - QUIT       * - SEND     W|  C  - CLR. OFF SET",
};
// These lines have no blank after the arrow bar, so the right-hand words start one column further
// left, at 67. "INC. FREQUENCY" has one more blank than the live wording and so still ends at
// column 80.
const std::vector<std::string> kDemoLegend = {
    "F1 - MEMORY    F2 - SLOPE T.  V - VFO-       R - RIT      A|RT  - INC. FREQUENCY",
    "F3 - M. CHNL+  F4 - VBT       F - FREQUENCY  X - XIT      R|LFT - DEC. FREQUENCY",
    "F5 - M. BANK+  F6 - PG. SCAN  M - MODE       L - F.LOCK   R|UP  - INC. OFF SET",
    "F7 - M. SCAN   F8 - S. HOLD   A - ANT.TUNE   S - SPLIT    O|DWN - DEC. OFF SET",
    "F9 - M. WRITE  F10- SEND      Q - QUIT       * - SEND     W| C  - CLR. OFF SET",
};

// Everything the frame holds, in drawing order (later items cover earlier ones).
std::vector<Item> ExpectedFrame(Program program) {
  std::vector<Item> items;
  if (program == Program::kDemo) items.push_back({1, 1, 6, "** DEMO **", 13});
  items.push_back({1, 1, 22, "Kenwood TS940S Controller for Linux", 13});
  items.push_back({1, 1, 65, "Vers. 1.3", 13});
  // The outer frame spans columns 5 to 74 and rows 2 to 13. The braces around V build a
  // one-character string from a list of characters.
  items.push_back({2, 2, 5, Line(TL, 68, TR), 7});
  items.push_back({3, 12, 5, {V}, 7});
  items.push_back({3, 12, 74, {V}, 7});
  items.push_back({13, 13, 5, Line(BL, 68, BR), 7});
  // The frequency box covers columns 15 to 51 (35 + 2 wide) and the VFO box columns 52 to 70 (17 +
  // 2 wide). They touch without sharing a column, so each needs side bars of its own.
  items.push_back({3, 3, 15, Line(TL, 35, TR), 7});
  items.push_back({4, 5, 15, {V}, 7});
  items.push_back({4, 5, 51, {V}, 7});
  items.push_back({6, 6, 15, Line(BL, 35, BR), 7});
  items.push_back({3, 3, 52, Line(TL, 17, TR), 7});
  items.push_back({6, 6, 52, Line(BL, 17, BR), 7});
  items.push_back({4, 5, 52, {V}, 7});
  items.push_back({4, 5, 70, {V}, 7});
  items.push_back({8, 8, 8, {TL, TR}, 7});
  items.push_back({9, 9, 8, {V, V}, 7});
  items.push_back({10, 10, 8, {BL, BR}, 7});
  items.push_back({5, 5, 17, "Frequency               kHz", 7});
  items.push_back({18, 18, 1, std::string(80, H), 7});
  const auto& legend = program == Program::kDemo ? kDemoLegend : kLiveLegend;
  for (int i = 0; i < 5; ++i) items.push_back({19 + i, 19 + i, 1, legend[i], 7});
  // The tees must come after the 80-character line on row 18, which would otherwise cover them;
  // the bars below them likewise go over the blanks of the legend lines.
  for (int column : {15, 30, 45, 58}) items.push_back({18, 18, column, {T}, 7});
  for (int column : {15, 30, 45, 58}) items.push_back({19, 23, column, {V}, 7});
  return items;
}

// Replays the items on an empty grid with the same writing rules as the real screen. Cells that no
// item touches keep their initial state, so a comparison with this grid also catches stray output
// from DrawFrame.
CellGrid ExpectedGrid(Program program) {
  CellGrid grid;
  for (const Item& item : ExpectedFrame(program)) {
    grid.SetColour(item.colour);
    for (int row = item.first_row; row <= item.last_row; ++row)
      grid.Write(row, item.column, item.text);
  }
  return grid;
}

// The character is given as a number because frame characters lie outside ASCII and a blank would
// be hard to see in a failure message.
std::string Describe(const Cell& cell) {
  return std::to_string(static_cast<int>(cell.ch)) + " fg " + std::to_string(cell.foreground) +
         " bg " + std::to_string(cell.background) + (cell.blink ? " blink" : "");
}

}  // namespace

// In cat940 itself, where argument-dependent lookup finds it for Program; static keeps it here.
static void PrintTo(Program program, std::ostream* os) {
  *os << (program == Program::kDemo ? "cat940demo" : "cat940");
}

namespace {

// The parameter picks the program, so every TEST_P below runs once as the live program and once as
// the demo, each time on a newly built panel.
class DrawFrameTest : public ::testing::TestWithParam<Program> {
 protected:
  DrawFrameTest() : f(GetParam()) {}
  ScreenFixture f;
};

TEST_P(DrawFrameTest, DrawsEveryFixedItemAndNothingElse) {
  SetColour(f.panel, 14);  // DrawFrame sets its own colours
  DrawFrame(f.panel);
  const CellGrid expected = ExpectedGrid(GetParam());
  int mismatches = 0;
  for (int row = 1; row <= CellGrid::kRows; ++row) {
    for (int column = 1; column <= CellGrid::kColumns; ++column) {
      const Cell& want = expected.At(row, column);
      const Cell& got = f.panel.screen.At(row, column);
      // Whole cells are compared, so a wrong colour or blink counts as much as a wrong character.
      // Only the first ten differences are printed, but all are counted for the check after the
      // loops.
      if (want == got) continue;
      if (++mismatches <= 10)
        ADD_FAILURE() << "(" << row << ", " << column << "): want " << Describe(want) << ", got "
                      << Describe(got);
    }
  }
  EXPECT_EQ(mismatches, 0);
  EXPECT_EQ(f.panel.screen.Colour(), 7);
}

TEST_P(DrawFrameTest, VfoLetterPlaceIsBlankAndBannerEndsByColumn56) {
  DrawFrame(f.panel);
  const CellGrid& s = f.panel.screen;
  // DrawFrame leaves column 39, right after "VFO-", empty; decoding the status later writes the
  // letter of the other VFO there.
  EXPECT_EQ(s.At(19, 39).ch, ' ');
  EXPECT_EQ(s.Text(1, 22, 35), "Kenwood TS940S Controller for Linux");
  // The 35-character title starts at column 22 and ends at 56. These eight cells fill the gap up
  // to the version text at column 65.
  EXPECT_EQ(s.Text(1, 57, 8), std::string(8, ' '));
}

TEST_P(DrawFrameTest, LegendWordsStandAtTheirPlacesAndHighlight) {
  struct Word {
    LegendWord word;
    int row, column;
    const char* text;
  };
  const bool demo = GetParam() == Program::kDemo;
  // Follows the two legends: the demo has one blank less between the arrow bar and the key name.
  const int right = demo ? 67 : 68;
  const std::vector<Word> words = {
      {LegendWord::kMemory, 19, 6, "MEMORY"},
      {LegendWord::kSlope, 19, 21, "SLOPE T."},
      {LegendWord::kRit, 19, 50, "RIT"},
      {LegendWord::kIncFrequency, 19, right, demo ? "INC. FREQUENCY" : "INC.FREQUENCY"},
      {LegendWord::kMemChannel, 20, 6, "M. CHNL+"},
      {LegendWord::kVbt, 20, 21, "VBT"},
      {LegendWord::kFrequency, 20, 35, "FREQUENCY"},
      {LegendWord::kXit, 20, 50, "XIT"},
      {LegendWord::kDecFrequency, 20, right, demo ? "DEC. FREQUENCY" : "DEC.FREQUENCY"},
      {LegendWord::kMemBank, 21, 6, "M. BANK+"},
      {LegendWord::kProgScan, 21, 21, "PG. SCAN"},
      {LegendWord::kMode, 21, 35, "MODE"},
      {LegendWord::kFreqLock, 21, 50, "F.LOCK"},
      {LegendWord::kIncOffset, 21, right, "INC. OFF SET"},
      {LegendWord::kMemScan, 22, 6, "M. SCAN"},
      {LegendWord::kScanHold, 22, 21, "S. HOLD"},
      {LegendWord::kAntTune, 22, 35, "ANT.TUNE"},
      {LegendWord::kSplit, 22, 50, "SPLIT"},
      {LegendWord::kDecOffset, 22, right, "DEC. OFF SET"},
      {LegendWord::kMemWrite, 23, 6, "M. WRITE"},
      {LegendWord::kSendF10, 23, 21, "SEND"},
      {LegendWord::kQuit, 23, 35, "QUIT"},
      {LegendWord::kSendStar, 23, 50, "SEND"},
      {LegendWord::kClearOffset, 23, right, "CLR. OFF SET"},
  };
  DrawFrame(f.panel);
  // This must be a copy, not a reference: it is the untouched picture against which each highlight
  // and each restore is compared.
  const CellGrid drawn = f.panel.screen;
  for (const Word& w : words) {
    SCOPED_TRACE(w.text);
    const int length = static_cast<int>(std::string_view(w.text).size());
    const LegendPlace place = LegendWordPlace(GetParam(), w.word);
    EXPECT_EQ(place.row, w.row);
    EXPECT_EQ(place.column, w.column);
    EXPECT_EQ(place.text, w.text);
    EXPECT_EQ(drawn.Text(w.row, w.column, length), w.text);

    HighlightLegendWord(f.panel, w.word);
    for (int c = w.column; c < w.column + length; ++c)
      EXPECT_EQ(f.panel.screen.At(w.row, c).foreground, 15) << "column " << c;
    EXPECT_EQ(f.panel.screen.Colour(), 7);
    // A highlight must not spill over its word. The left neighbour always exists, since the
    // leftmost word starts at column 6.
    EXPECT_EQ(f.panel.screen.At(w.row, w.column - 1), drawn.At(w.row, w.column - 1));
    // The live "INC.FREQUENCY" covers columns 68 to 80, so 68 + 13 = 81 would lie off the screen
    // and has no right neighbour to compare.
    if (w.column + length <= 80) {
      EXPECT_EQ(f.panel.screen.At(w.row, w.column + length), drawn.At(w.row, w.column + length));
    }

    RestoreLegendWord(f.panel, w.word);
    // The full row is compared, not just the word, so a restore that touched a neighbour or left
    // another colour behind would show. It also gives the next word a clean start on the shared
    // panel.
    for (int c = 1; c <= 80; ++c)
      EXPECT_EQ(f.panel.screen.At(w.row, c), drawn.At(w.row, c)) << "column " << c;
    EXPECT_EQ(f.panel.screen.Colour(), 7);
  }
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, DrawFrameTest,
                         ::testing::Values(Program::kLive, Program::kDemo),
                         [](const auto& info) {
                           // The returned text becomes part of the test's name, for which
                           // GoogleTest accepts only letters, digits and underscores, and which
                           // must differ between parameters.
                           return info.param == Program::kDemo ? "cat940demo" : "cat940";
                         });

TEST(DrawFrameDifferences, OnlyTheDemoMarksRowOne) {
  ScreenFixture live(Program::kLive);
  ScreenFixture demo(Program::kDemo);
  DrawFrame(live.panel);
  DrawFrame(demo.panel);
  EXPECT_EQ(live.panel.screen.Text(1, 6, 10), std::string(10, ' '));
  EXPECT_EQ(demo.panel.screen.Text(1, 6, 10), "** DEMO **");
  // The ten characters of the mark fill columns 6 to 15, all in the banner's colour.
  for (int c = 6; c <= 15; ++c) EXPECT_EQ(demo.panel.screen.At(1, c).foreground, 13);
}

TEST(DrawFrameDifferences, EightyCharacterLegendLinesFillTheirRows) {
  struct Case {
    Program program;
    int row;
    char column_80;
  };
  // A text that reaches column 80 must neither lose its last letter nor run on into the next row.
  // Live row 21 is the contrast: its 12-letter word starts at 68 and ends at 79, which leaves the
  // last cell blank.
  for (const Case& c : {Case{Program::kLive, 19, 'Y'}, Case{Program::kLive, 20, 'Y'},
                        Case{Program::kLive, 21, ' '}, Case{Program::kDemo, 19, 'Y'},
                        Case{Program::kDemo, 20, 'Y'}, Case{Program::kDemo, 23, ' '}}) {
    ScreenFixture f(c.program);
    DrawFrame(f.panel);
    EXPECT_EQ(f.panel.screen.At(c.row, 80).ch, c.column_80) << "row " << c.row;
  }
}

}  // namespace
}  // namespace cat940
