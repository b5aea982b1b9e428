// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a cell's PC attribute is written on this terminal: a colour pair and video attributes.
// With 16 colours each PC colour has its own terminal colour; with 8, the bright half is the
// dark half in bold; without colour, bright is bold and a light background is reverse video.

#include <curses.h>

#include "platform/cell_grid.h"

namespace cat940 {

struct CellLook {
  attr_t attributes = A_NORMAL;
  short pair = 0;
};

class CellColours {
 public:
  // Sets up the colour pairs; call once the screen exists.
  void Load();
  CellLook LookOf(const Cell& cell) const;

  enum class Depth { kNone, kEight, kSixteen };
  Depth depth() const { return depth_; }

 private:
  Depth depth_ = Depth::kNone;
};

}  // namespace cat940
