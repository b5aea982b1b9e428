// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdint>

#include "panel/operations.h"
#include "panel/rig_sharing.h"
#include "screen/screen_routines.h"

namespace cat940 {

namespace {

// How far the seconds of the time of day have moved on since start, across the minute's end.
int SecondsMovedSince(int start, int now) { return start > now ? now + 60 - start : now - start; }

}  // namespace

void WaitForKeyOrTimeout(Panel& p) {
  const DialogueWithOperator dialogue(p.sharing);  // clients' sets are refused meanwhile
  const int start = p.clock.SecondsOfMinute();
  for (;;) {
    // Every wake is a step boundary (reception runs), and a key already typed ends the wait.
    ReadKey(p);
    if (!p.KeyText.empty()) return;
    const int moved = SecondsMovedSince(start, p.clock.SecondsOfMinute());
    // At least, not exactly, 5 seconds: a wake delayed past the fifth second (a long reception
    // run, a suspended process) still ends the wait.
    if (moved >= kKeyWaitSeconds) return;
    // Asleep until the second in which the seconds have moved on by 5 begins, unless a key or
    // characters on the line come first; the seconds are looked at again then.
    const std::int64_t to_end_ms =
        p.clock.MsToNextSecond() + std::int64_t{1000} * (kKeyWaitSeconds - 1 - moved);
    SleepForKey(p, p.clock.NowMs() + to_end_ms);
  }
}

}  // namespace cat940
