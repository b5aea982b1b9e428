#pragma once
// The terminal the panel runs in: while a TerminalSession lives, the terminal shows the cell
// grid (ncurses, wide characters) and delivers keys as key texts. Destroying it, or Restore(),
// gives the terminal back as it was found; the ending signals and the break key ask the panel to
// end (platform/break_request.h) so that it unwinds to the point that restores the terminal.

#include <memory>
#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "platform/presenter.h"

namespace cat940 {

class TerminalSession {
 public:
  TerminalSession();
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  Keyboard& keyboard();
  Presenter& presenter();
  Bell& bell();

  // Gives the terminal back; then prints the lines (messages that must stay visible after the
  // end). Safe to call more than once.
  void Restore(const std::vector<std::string>& lines_to_print = {});

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace cat940
