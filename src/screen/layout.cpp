// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/layout.h"

#include "screen/status_display.h"

namespace cat940 {
namespace {

using namespace cp437;

// Each line starts at column 1, so a character's index plus one is its column. Here a blank
// follows the bar in column 60, which puts the right-hand words at column 68; the demo has none
// and they start at 67. Moving a word means changing kLegendWords too.
constexpr std::array<std::string_view, kLegendLineCount> kLiveLegend = {
    "F1 - MEMORY    F2 - SLOPE T.  V - VFO-       R - RIT      A| RT  - INC.FREQUENCY",
    "F3 - M. CHNL+  F4 - VBT       F - FREQUENCY  X - XIT      R| LFT - DEC.FREQUENCY",
    "F5 - M. BANK+  F6 - PG. SCAN  M - MODE       L - F.LOCK   R| UP  - INC. OFF SET",
    "F7 - M. SCAN   F8 - S. HOLD   A - ANT.TUNE   S - SPLIT    O| DWN - DEC. OFF SET",
    "F9 - M. WRITE  F10- SEND      Q - QUIT       * - SEND     W|  C  - CLR. OFF SET",
};

constexpr std::array<std::string_view, kLegendLineCount> kDemoLegend = {
    "F1 - MEMORY    F2 - SLOPE T.  V - VFO-       R - RIT      A|RT  - INC. FREQUENCY",
    "F3 - M. CHNL+  F4 - VBT       F - FREQUENCY  X - XIT      R|LFT - DEC. FREQUENCY",
    "F5 - M. BANK+  F6 - PG. SCAN  M - MODE       L - F.LOCK   R|UP  - INC. OFF SET",
    "F7 - M. SCAN   F8 - S. HOLD   A - ANT.TUNE   S - SPLIT    O|DWN - DEC. OFF SET",
    "F9 - M. WRITE  F10- SEND      Q - QUIT       * - SEND     W| C  - CLR. OFF SET",
};

// The words of the left-hand columns stand at the same places in both legends.
struct WordEntry {
  // Read by InWordOrder alone; the lookup goes by position in the table.
  LegendWord word;
  LegendPlace live;
  LegendPlace demo;
};

// Rows and columns count from 1 and must match the legend texts: "F1 - " fills columns 1 to 5 of
// row 19, so MEMORY stands at 6. A new enumerator needs its entry at the same position and a
// larger array size.
constexpr std::array<WordEntry, 24> kLegendWords = {{
    {LegendWord::kMemory, {19, 6, "MEMORY"}, {19, 6, "MEMORY"}},
    {LegendWord::kSlope, {19, 21, "SLOPE T."}, {19, 21, "SLOPE T."}},
    {LegendWord::kRit, {19, 50, "RIT"}, {19, 50, "RIT"}},
    {LegendWord::kIncFrequency, {19, 68, "INC.FREQUENCY"}, {19, 67, "INC. FREQUENCY"}},
    {LegendWord::kMemChannel, {20, 6, "M. CHNL+"}, {20, 6, "M. CHNL+"}},
    {LegendWord::kVbt, {20, 21, "VBT"}, {20, 21, "VBT"}},
    {LegendWord::kFrequency, {20, 35, "FREQUENCY"}, {20, 35, "FREQUENCY"}},
    {LegendWord::kXit, {20, 50, "XIT"}, {20, 50, "XIT"}},
    {LegendWord::kDecFrequency, {20, 68, "DEC.FREQUENCY"}, {20, 67, "DEC. FREQUENCY"}},
    {LegendWord::kMemBank, {21, 6, "M. BANK+"}, {21, 6, "M. BANK+"}},
    {LegendWord::kProgScan, {21, 21, "PG. SCAN"}, {21, 21, "PG. SCAN"}},
    {LegendWord::kMode, {21, 35, "MODE"}, {21, 35, "MODE"}},
    {LegendWord::kFreqLock, {21, 50, "F.LOCK"}, {21, 50, "F.LOCK"}},
    {LegendWord::kIncOffset, {21, 68, "INC. OFF SET"}, {21, 67, "INC. OFF SET"}},
    {LegendWord::kMemScan, {22, 6, "M. SCAN"}, {22, 6, "M. SCAN"}},
    {LegendWord::kScanHold, {22, 21, "S. HOLD"}, {22, 21, "S. HOLD"}},
    {LegendWord::kAntTune, {22, 35, "ANT.TUNE"}, {22, 35, "ANT.TUNE"}},
    {LegendWord::kSplit, {22, 50, "SPLIT"}, {22, 50, "SPLIT"}},
    {LegendWord::kDecOffset, {22, 68, "DEC. OFF SET"}, {22, 67, "DEC. OFF SET"}},
    {LegendWord::kMemWrite, {23, 6, "M. WRITE"}, {23, 6, "M. WRITE"}},
    {LegendWord::kSendF10, {23, 21, "SEND"}, {23, 21, "SEND"}},
    {LegendWord::kQuit, {23, 35, "QUIT"}, {23, 35, "QUIT"}},
    {LegendWord::kSendStar, {23, 50, "SEND"}, {23, 50, "SEND"}},
    {LegendWord::kClearOffset, {23, 68, "CLR. OFF SET"}, {23, 67, "CLR. OFF SET"}},
}};

// The table is indexed by the word.
constexpr bool InWordOrder() {
  for (std::size_t i = 0; i < kLegendWords.size(); ++i)
    if (kLegendWords[i].word != static_cast<LegendWord>(i)) return false;
  return true;
}
// An entry out of order stops the build; at run time it would highlight a different word. The
// texts and places are not compared with the legends.
static_assert(InWordOrder());

// A horizontal frame line: a corner, a run of lines, a corner.
std::string Edge(char left, int length, char right) {
  // The length leaves out the corners: 68 from column 5 puts the right corner at 5 + 68 + 1 = 74.
  return left + std::string(static_cast<std::size_t>(length), kHorizontal) + right;
}

// A vertical run of one character.
std::vector<std::string> Column(char ch, int rows) {
  // One string for each row, because DrawFrame moves down a row with each string.
  return std::vector<std::string>(static_cast<std::size_t>(rows), std::string(1, ch));
}

// The order of the items matters where they share cells, since a later one is written over an
// earlier one.
std::vector<FrameItem> BuildFrameItems(Program program) {
  std::vector<FrameItem> items;
  if (program == Program::kDemo) items.push_back({1, 6, {std::string(kDemoMark)}, kBannerColour});
  const std::string banner = std::string(kBannerTitle) + std::string(kAuthorCredit);
  // Title and credit make 35 characters, columns 22 to 56, between the demo mark, which ends at
  // 15, and the version at 65.
  items.push_back({1, 22, {banner}, kBannerColour});
  items.push_back({1, 65, {std::string(kVersionText)}, kBannerColour});

  // The outer frame, rows 2 to 13, columns 5 to 74.
  items.push_back({2, 5, {Edge(kTopLeft, 68, kTopRight)}, kNormalColour});
  // Ten rows, 3 to 12, fill the space between the edges on rows 2 and 13.
  items.push_back({3, 5, Column(kVertical, 10), kNormalColour});
  items.push_back({3, 74, Column(kVertical, 10), kNormalColour});
  items.push_back({13, 5, {Edge(kBottomLeft, 68, kBottomRight)}, kNormalColour});
  // The frequency box, rows 3 to 6, columns 15 to 51.
  items.push_back({3, 15, {Edge(kTopLeft, 35, kTopRight)}, kNormalColour});
  items.push_back({4, 15, Column(kVertical, 2), kNormalColour});
  items.push_back({4, 51, Column(kVertical, 2), kNormalColour});
  items.push_back({6, 15, {Edge(kBottomLeft, 35, kBottomRight)}, kNormalColour});
  // The VFO box, rows 3 to 6, columns 52 to 70.
  items.push_back({3, 52, {Edge(kTopLeft, 17, kTopRight)}, kNormalColour});
  // The inside is 17 wide, the same width that ClearVfoBox blanks.
  items.push_back({6, 52, {Edge(kBottomLeft, 17, kBottomRight)}, kNormalColour});
  items.push_back({4, 52, Column(kVertical, 2), kNormalColour});
  items.push_back({4, 70, Column(kVertical, 2), kNormalColour});
  // The small box between the transmit and receive indicators.
  items.push_back({8, 8,
                   {{kTopLeft, kTopRight}, {kVertical, kVertical}, {kBottomLeft, kBottomRight}},
                   kNormalColour});
  // The gap in this text leaves room for the frequency field, columns 27 to 36 of the same row.
  items.push_back({5, 17, {"Frequency               kHz"}, kNormalColour});

  // The legend: its rule, its five lines as one run, and the column separators.
  items.push_back({18, 1, {std::string(80, kHorizontal)}, kNormalColour});
  const auto& legend = LegendLines(program);
  // The braces hold an iterator range, not two lines: each view is copied into a string of its
  // own.
  items.push_back({kLegendFirstRow, 1, {legend.begin(), legend.end()}, kNormalColour});
  // After the rule, so that the tees replace its characters at these columns.
  for (int column : {15, 30, 45, 58}) items.push_back({18, column, {{kTeeDown}}, kNormalColour});
  // After the legend, whose blanks would otherwise wipe the bars out. These four columns are blank
  // in all lines of both legends, so no word loses a letter.
  for (int column : {15, 30, 45, 58})
    items.push_back({kLegendFirstRow, column, Column(kVertical, kLegendLineCount), kNormalColour});
  return items;
}

}  // namespace

const std::vector<FrameItem>& FrameItems(Program program) {
  // Both lists are built at the first call, whichever program asks, and last until the process
  // ends, so callers may keep the reference.
  static const std::vector<FrameItem> live = BuildFrameItems(Program::kLive);
  static const std::vector<FrameItem> demo = BuildFrameItems(Program::kDemo);
  return program == Program::kDemo ? demo : live;
}

const std::array<std::string_view, kLegendLineCount>& LegendLines(Program program) {
  return program == Program::kDemo ? kDemoLegend : kLiveLegend;
}

LegendPlace LegendWordPlace(Program program, LegendWord word) {
  // The index is not checked, so the word must be one of the enumerators. kQuit, for example, is
  // 21 and finds QUIT at row 23, column 35.
  const WordEntry& entry = kLegendWords[static_cast<std::size_t>(word)];
  return program == Program::kDemo ? entry.demo : entry.live;
}

const std::vector<GridField>& WholeFields() {
  using namespace status_place;
  // The 3 is the width of the mode tag: 66 + 3 - 53 = 16 cells, columns 53 to 68.
  constexpr int kVfoBoxLineWidth = kVfoBoxModeTagColumn + 3 - kVfoBoxLabelColumn;
  // Each entry is row, first column and width. The frequency starts at 36 - 10 + 1 = 27, and the
  // label row's field is 42 + 1 - 25 = 18 wide, so that it takes in the channel digit at column
  // 42.
  static const std::vector<GridField> fields = {
      {kFrequencyFieldRow, kFrequencyFieldEndColumn - kFrequencyFieldWidth + 1,
       kFrequencyFieldWidth},
      {kOffsetRow, kOffsetColumn, kOffsetWidth},
      {kLabelRow, kLabelColumn, kChannelColumn + 1 - kLabelColumn},
      {kVfoBoxUpperRow, kVfoBoxLabelColumn, kVfoBoxLineWidth},
      {kVfoBoxLowerRow, kVfoBoxLabelColumn, kVfoBoxLineWidth},
  };
  return fields;
}

}  // namespace cat940
