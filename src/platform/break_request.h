// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The break key (Ctrl-\) and the ending signals (SIGTERM, SIGHUP, SIGINT) ask the program to end
// at once. The request is a flag that a signal handler may set; the panel looks at it at every
// key read, screen write, pause count and reception step, and unwinds with ProgramBreak.

namespace cat940 {

void RequestBreak();           // async-signal-safe
bool BreakRequested();
void ClearBreakRequest();      // for tests

struct ProgramBreak {};

// Throws ProgramBreak when a break was asked for, unless a BreakDeferral is alive.
void ThrowIfBreakRequested();

// While one lives, a break asked for (before or meanwhile) does not unwind: for the last command
// the program must still get out on its way out, the transmitter switched back to receive. The
// request stays set, and the first look after the deferral unwinds.
class BreakDeferral {
 public:
  BreakDeferral();
  ~BreakDeferral();
  BreakDeferral(const BreakDeferral&) = delete;
  BreakDeferral& operator=(const BreakDeferral&) = delete;
};

}  // namespace cat940
