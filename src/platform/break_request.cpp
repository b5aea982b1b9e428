// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/break_request.h"

#include <csignal>

namespace cat940 {
namespace {
// A single flag carries the request: once RequestBreak sets it, each ThrowIfBreakRequested throws
// until ClearBreakRequest, so swallowing one ProgramBreak does not cancel it.
volatile std::sig_atomic_t break_requested = 0;
}

void RequestBreak() { break_requested = 1; }
bool BreakRequested() { return break_requested != 0; }
void ClearBreakRequest() { break_requested = 0; }

void ThrowIfBreakRequested() {
  if (break_requested) throw ProgramBreak{};
}

}  // namespace cat940
