// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/break_request.h"

#include <csignal>

namespace cat940 {
namespace {
volatile std::sig_atomic_t break_requested = 0;
int deferrals = 0;  // the program's one thread only; signal handlers never touch it
}  // namespace

void RequestBreak() { break_requested = 1; }
bool BreakRequested() { return break_requested != 0; }
void ClearBreakRequest() { break_requested = 0; }

void ThrowIfBreakRequested() {
  if (break_requested && deferrals == 0) throw ProgramBreak{};
}

BreakDeferral::BreakDeferral() { ++deferrals; }
BreakDeferral::~BreakDeferral() { --deferrals; }

}  // namespace cat940
