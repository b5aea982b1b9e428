#include "panel/operations.h"
#include "screen/screen_routines.h"

namespace cat940 {

void WaitForKeyOrTimeout(Panel& p) {
  const int start = p.clock.SecondsOfMinute();
  for (;;) {
    // Each poll is a step boundary (reception runs) and sleeps briefly rather than spinning.
    ReadKey(p, kKeyWaitPollMs);
    if (!p.KeyText.empty()) return;
    int now = p.clock.SecondsOfMinute();
    if (start > now) now += 60;  // the minute has wrapped
    // At least, not exactly, 5 seconds: a poll delayed past the fifth second (a long reception
    // run, a suspended process) still ends the wait.
    if (now - start >= kKeyWaitSeconds) return;
  }
}

}  // namespace cat940
