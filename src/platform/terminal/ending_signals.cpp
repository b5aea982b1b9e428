// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminal/ending_signals.h"

#include <iterator>
#include <utility>

#include "platform/break_request.h"

namespace cat940 {
namespace {

// Turns signals into a break request or a resize flag: the constructor installs the handlers and
// saves the old ones, Uninstall puts those back, and TakeResizeNotice reads and clears the flag.
volatile std::sig_atomic_t resize_noticed = 0;

void OnEndingSignal(int) { RequestBreak(); }
void OnResize(int) { resize_noticed = 1; }

}  // namespace

EndingSignals::EndingSignals(Resize resize) {
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    if (kSignals[i] == SIGWINCH && resize == Resize::kLeftAlone) continue;
    struct sigaction action {};
    action.sa_handler = kSignals[i] == SIGWINCH ? OnResize : OnEndingSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a waiting poll() must wake up
    // Stays false when sigaction fails, so Uninstall never restores from a previous_ entry that
    // was not filled.
    installed_[i] = sigaction(kSignals[i], &action, &previous_[i]) == 0;
  }
}

EndingSignals::~EndingSignals() { Uninstall(); }

void EndingSignals::Uninstall() {
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    // Clearing the mark makes a repeated call, such as the destructor's, do nothing.
    if (std::exchange(installed_[i], false)) sigaction(kSignals[i], &previous_[i], nullptr);
  }
}

bool TakeResizeNotice() {
  if (!resize_noticed) return false;
  // Several resizes before this point count as one; a later SIGWINCH sets the flag anew.
  resize_noticed = 0;
  return true;
}

void NoteResize() { resize_noticed = 1; }

}  // namespace cat940
