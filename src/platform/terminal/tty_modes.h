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

}  // namespace cat940
