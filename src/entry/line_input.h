// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one-line input of the numeric prompts: the operator types a line, echoed as typed, and
// ends it with Enter. While the line is typed nothing else runs (no reception), and there is no
// time limit.

#include <string>
#include <string_view>

#include "panel/panel.h"

namespace cat940 {

// At most this many characters are kept; further ones are refused with a beep. The echo is cut
// at the edge of the screen, the typed text is not.
inline constexpr int kMaxTypedLine = 255;

// Reads one line with its echo starting at (row, column), in the colour in force: Backspace or
// Left deletes the last character, Esc or Ctrl-G erases the whole line, Enter ends it. Returns the entry
// made of the line (EntryFromTypedLine).
std::string ReadLine(Panel& p, int row, int column);

// The entry a typed line stands for: leading blanks dropped, everything from the first comma on
// ignored.
std::string EntryFromTypedLine(std::string_view typed);

}  // namespace cat940
