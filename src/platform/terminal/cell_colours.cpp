// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminal/cell_colours.h"

namespace cat940 {
namespace {

// The PC orders its colours blue-green-red, curses red-green-blue.
constexpr short kPcToCurses[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                  COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
constexpr int kBackgrounds = 8;
constexpr int kWhiteOnBlack = 7 * kBackgrounds;

// White on black, the panel's usual colour, is pair 0 (the terminal's own, set to white on
// black); the others follow, so that 8 colours need no more than the 64 pairs such terminals
// have.
short PairOf(int foreground, int background) {
  const int combination = foreground * kBackgrounds + background;
  if (combination == kWhiteOnBlack) return 0;
  return static_cast<short>(combination < kWhiteOnBlack ? combination + 1 : combination);
}

}  // namespace

void CellColours::Load() {
  depth_ = Depth::kNone;
  if (!has_colors() || start_color() != OK || COLORS < 8) return;
  const int foregrounds = COLORS >= 16 && COLOR_PAIRS > PairOf(15, 7) ? 16 : 8;
  if (COLOR_PAIRS <= PairOf(foregrounds - 1, 7)) return;
  assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  for (int fg = 0; fg < foregrounds; ++fg) {
    for (int bg = 0; bg < kBackgrounds; ++bg) {
      const short pair = PairOf(fg, bg);
      const short curses_fg = static_cast<short>(kPcToCurses[fg & 7] + (fg & 8));
      if (pair != 0) init_pair(pair, curses_fg, kPcToCurses[bg]);
    }
  }
  depth_ = foregrounds == 16 ? Depth::kSixteen : Depth::kEight;
}

CellLook CellColours::LookOf(const Cell& cell) const {
  const int fg = cell.foreground & 15;
  const int bg = cell.background & 7;
  CellLook look;
  if (cell.blink) look.attributes |= A_BLINK;
  switch (depth_) {
    case Depth::kSixteen:
      look.pair = PairOf(fg, bg);
      break;
    case Depth::kEight:
      look.pair = PairOf(fg & 7, bg);
      if (fg & 8) look.attributes |= A_BOLD;
      break;
    case Depth::kNone:
      if (fg & 8) look.attributes |= A_BOLD;
      if (bg != 0) look.attributes |= A_REVERSE;
      break;
  }
  return look;
}

}  // namespace cat940
