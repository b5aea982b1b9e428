// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The signals the terminal session answers: SIGQUIT (raised by the tty driver for the break key
// Ctrl-\), SIGTERM, SIGHUP and SIGINT ask the program to end (RequestBreak); SIGWINCH notes that
// the window changed size, for the presenter to pick up. Handlers are installed without
// SA_RESTART so that a wait in poll() returns at once.

#include <csignal>

namespace cat940 {

class EndingSignals {
 public:
  // What a program without the panel's screen answers: the ending signals only (a resize left
  // alone interrupts no read of the plain terminal).
  enum class Resize { kNoted, kLeftAlone };
  explicit EndingSignals(Resize resize = Resize::kNoted);  // installs the handlers
  ~EndingSignals();  // puts the previous handlers back
  EndingSignals(const EndingSignals&) = delete;
  EndingSignals& operator=(const EndingSignals&) = delete;

  void Uninstall();

 private:
  static constexpr int kSignals[] = {SIGQUIT, SIGTERM, SIGHUP, SIGINT, SIGWINCH};
  struct sigaction previous_[sizeof(kSignals) / sizeof(kSignals[0])];
  bool installed_[sizeof(kSignals) / sizeof(kSignals[0])] = {};
};

// True once after each SIGWINCH (or NoteResize) since the last call.
bool TakeResizeNotice();
// Marks the window as resized, as SIGWINCH does.
void NoteResize();

}  // namespace cat940
