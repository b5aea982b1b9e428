// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// For the screen-reader mode, whose lines stay on the terminal's own screen, before and after
// the run, and run on from where the shell left the cursor.

namespace cat940 {

// Right after curses has started: it has switched to the alternate screen and narrowed the
// scrolling region to its one line; both are undone, and no switch is made again.
void KeepMainScreen(int output_fd);
// Around the end of curses, which puts the cursor back where curses began (leaving the
// alternate screen): before it, the cursor after the last line is saved; after it, taken back.
void SaveCursorAtTheEnd(int output_fd);
void BackToTheEnd(int output_fd);

}  // namespace cat940
