// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The terminal line settings the panel's keyboard needs, on top of curses' cbreak, noecho and
// nonl: Ctrl-C, Ctrl-Z, Ctrl-V, Ctrl-S and Ctrl-Q reach the program as keys; Ctrl-\ stays with
// the tty driver, which raises SIGQUIT for it at once, whatever the program is doing.

#include <termios.h>

namespace cat940 {

// Changes the settings of the terminal on fd; false when fd is not a terminal.
bool ApplyPanelKeyboardModes(int fd);

// The settings of a terminal as found, to be put back.
class SavedTtyModes {
 public:
  explicit SavedTtyModes(int fd);
  void Restore() const;

 private:
  int fd_;
  bool saved_ = false;
  termios modes_{};
};

// The settings of the program's standard input, output and error, where they are terminals,
// taken when it starts (before any device is opened) and put back when this ends, however the
// program ends; a second line of defence behind TerminalSession's own restore.
class StandardTerminalModes {
 public:
  StandardTerminalModes() = default;
  ~StandardTerminalModes() { Restore(); }
  StandardTerminalModes(const StandardTerminalModes&) = delete;
  StandardTerminalModes& operator=(const StandardTerminalModes&) = delete;
  void Restore() const;

 private:
  SavedTtyModes found_[3] = {SavedTtyModes(0), SavedTtyModes(1), SavedTtyModes(2)};
};

}  // namespace cat940
