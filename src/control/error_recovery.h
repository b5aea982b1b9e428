// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one error handler of cat940: every failure of the link reaches it once start-up has armed
// it. A line error is absorbed where reception saw it; a device time-out or fault offers a
// restart; anything else ends the program. Unattended, the restart comes by itself when no key
// has come for kUnattendedRetryMs.

#include "panel/panel.h"

namespace cat940 {

// Unattended, how long the resume prompt waits for a key before it resumes by itself.
inline constexpr int kUnattendedRetryMs = 5000;

enum class AfterFailure {
  kRestart,  // the operator resumes, or the retry is due: start-up again from the frame
  kCarryOn,  // a line error: a fresh status query is on its way, the main loop goes on
};

// Handles a failure that unwound to the restart point. Returns what the panel does next, or ends
// the program (ProgramEnd). On resume the keyboard is held and the screen cleared.
AfterFailure HandleError(Panel& p, int failure_number);

// Failure 57, called by the link where reception saw it: the damaged reply is dropped and a fresh
// status query replaces it; the interrupted step then goes on. A failure of that query unwinds
// as any other.
void HandleLineError(Panel& p);

// The "unrecoverable" end: the two messages, the port closed, the state reset, the program ended
// (ProgramEnd); the messages are kept for the restored terminal.
[[noreturn]] void EndUnrecoverable(Panel& p);

}  // namespace cat940
