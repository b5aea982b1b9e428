// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminal/main_screen.h"

#include <curses.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <string>

namespace cat940 {
namespace {

void WriteOut(int fd, const char* text) {
  if (text == nullptr) return;
  const std::string s(text);
  if (write(fd, s.data(), s.size()) < 0) {
    // A terminal that cannot be written to shows nothing either way.
  }
}

}  // namespace

void KeepMainScreen(int output_fd) {
  const std::string leave = exit_ca_mode != nullptr ? exit_ca_mode : "";
  enter_ca_mode = nullptr;
  exit_ca_mode = nullptr;
  // What curses has written so far goes out first, the switch to the alternate screen with it.
  wnoutrefresh(stdscr);
  doupdate();
  WriteOut(output_fd, leave.c_str());
  // Curses kept to one line has narrowed the scrolling region to it: the whole window again,
  // the cursor kept where it is (setting the region moves it home).
  winsize size{};
  if (change_scroll_region != nullptr && ioctl(output_fd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0) {
    WriteOut(output_fd, save_cursor);
    WriteOut(output_fd, tiparm(change_scroll_region, 0, size.ws_row - 1));
    WriteOut(output_fd, restore_cursor);
  }
}

void SaveCursorAtTheEnd(int output_fd) { WriteOut(output_fd, save_cursor); }

void BackToTheEnd(int output_fd) { WriteOut(output_fd, restore_cursor); }

}  // namespace cat940
