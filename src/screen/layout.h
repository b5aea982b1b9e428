// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fixed texts and places of the panel's screen, written once: what DrawFrame draws, in its
// drawing order, the five key legend lines of each program, and the places of the legend words
// that the handlers highlight.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "panel/panel.h"

namespace cat940 {

// The PC line-drawing and shade characters (code page 437) that the panel writes.
namespace cp437 {
inline constexpr char kTopLeft = static_cast<char>(218);
inline constexpr char kTopRight = static_cast<char>(191);
inline constexpr char kBottomLeft = static_cast<char>(192);
inline constexpr char kBottomRight = static_cast<char>(217);
inline constexpr char kHorizontal = static_cast<char>(196);
inline constexpr char kVertical = static_cast<char>(179);
inline constexpr char kTeeDown = static_cast<char>(194);
inline constexpr char kShade = static_cast<char>(177);
}  // namespace cp437

// Colours of the fixed screen and of highlighted legend words.
inline constexpr int kNormalColour = 7;
inline constexpr int kBannerColour = 13;
inline constexpr int kHighlightColour = 15;

// Row 1.
inline constexpr std::string_view kDemoMark = "** DEMO **";  // cat940demo only, at (1, 6)
inline constexpr std::string_view kBannerTitle = "Kenwood TS940S Controller";
inline constexpr std::string_view kAuthorCredit = " for Linux";
inline constexpr std::string_view kVersionText = "Vers. 1.3";

// The key legend: five lines from (19, 1).
inline constexpr int kLegendFirstRow = 19;
inline constexpr int kLegendLineCount = 5;
// Right after "V - VFO-": the letter of the VFO that the V key selects next.
inline constexpr int kVfoLetterRow = 19;
inline constexpr int kVfoLetterColumn = 39;

// One fixed item: a run of lines written from (row, column) in one colour, each further line
// one row down at the same column (a vertical frame side is a run of single characters).
struct FrameItem {
  int row;
  int column;
  std::vector<std::string> lines;
  int colour;
};

// Everything DrawFrame writes, in drawing order.
const std::vector<FrameItem>& FrameItems(Program program);
// The five key legend lines, rows 19 to 23.
const std::array<std::string_view, kLegendLineCount>& LegendLines(Program program);

// The legend words that are highlighted while their function works or is on.
enum class LegendWord {
  kMemory, kSlope, kRit, kIncFrequency,
  kMemChannel, kVbt, kFrequency, kXit, kDecFrequency,
  kMemBank, kProgScan, kMode, kFreqLock, kIncOffset,
  kMemScan, kScanHold, kAntTune, kSplit, kDecOffset,
  kMemWrite, kSendF10, kQuit, kSendStar, kClearOffset,
};

struct LegendPlace {
  int row;
  int column;
  std::string_view text;
};

// Where a legend word stands and how it reads in the given program's legend.
LegendPlace LegendWordPlace(Program program, LegendWord word);

// The values that go out to the terminal whole when any of their cells changes (GridField): the
// frequency field, the offset, the label row's VFO or memory bank and channel, and the two
// lines of the VFO box, so that a reader of new text hears the whole value.
const std::vector<GridField>& WholeFields();

}  // namespace cat940
