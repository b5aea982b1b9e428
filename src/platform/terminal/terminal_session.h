// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The terminal the panel runs in: while a TerminalSession lives, the terminal shows the cell
// grid (ncurses, wide characters) and delivers keys as key texts. Destroying it, or Restore(),
// gives the terminal back as it was found; the ending signals and the break key ask the panel to
// end (platform/break_request.h) so that it unwinds to the point that restores the terminal.
//
// A program's main:
//   TerminalSession terminal;                 // throws std::runtime_error without a terminal
//   try { ...run with terminal.keyboard(), terminal.presenter(), terminal.bell()... }
//   catch (...) { terminal.Restore({"the message to keep"}); }
//   terminal.Restore(closing_lines);

#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/line_wording.h"
#include "platform/presenter.h"

namespace cat940 {

// Where the session runs; the defaults are the program's own terminal.
struct TerminalOptions {
  int input_fd = 0;
  int output_fd = 1;
  std::string terminal_type;  // empty: $TERM
  // The screen-reader mode: the grid is read out in lines (platform/line_presenter.h) in the
  // clock's time instead of drawn; null: drawn.
  const LineWording* spoken = nullptr;
  Clock* clock = nullptr;
  Verbosity verbosity = Verbosity::kTerse;
};

class TerminalSession {
 public:
  TerminalSession();
  explicit TerminalSession(const TerminalOptions& options);
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  Keyboard& keyboard();
  Presenter& presenter();
  Bell& bell();
  // While the window is too small for the grid, its notice tells what the source reports. When
  // the grid is seen again, the keys typed meanwhile are dropped: none of them was typed at it.
  void TellActivityFrom(const RigActivitySource& source);

  // Gives the terminal back; then prints the lines (messages that must stay visible after the
  // end). Safe to call more than once: the terminal is given back once, lines are printed each
  // time. Afterwards the keyboard reads nothing and the presenter and bell do nothing.
  void Restore(const std::vector<std::string>& lines_to_print = {});

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace cat940
