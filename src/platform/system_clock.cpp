// SPDX-License-Identifier: GPL-3.0-or-later
#include <poll.h>

#include <chrono>
#include <ctime>

#include "platform/clock.h"

namespace cat940 {

std::int64_t SystemClock::NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

namespace {

// The seconds and the time into the second both come from this one reading, so that a wait to
// the next second wakes when SecondsOfMinute has moved on (time() may lag clock_gettime by a
// tick, and the wait would then see the old second and sleep a whole second more).
timespec WallTime() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return now;
}

}  // namespace

int SystemClock::SecondsOfMinute() {
  const std::time_t now = WallTime().tv_sec;
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_sec % 60;  // a leap second reads as 0
}

std::int64_t SystemClock::MsToNextSecond() {
  constexpr long kNsPerMs = 1'000'000;
  const long left_ns = 1'000'000'000L - WallTime().tv_nsec;
  return (left_ns + kNsPerMs - 1) / kNsPerMs + 1;
}

void SystemClock::SleepMs(std::int64_t ms) {
  if (ms <= 0) return;
  timespec pause{static_cast<time_t>(ms / 1000), static_cast<long>((ms % 1000) * 1000000)};
  while (nanosleep(&pause, &pause) != 0) {
    // A signal cut the sleep short: sleep the rest (a break is noticed by the caller).
  }
}

void SystemClock::SleepUntil(std::int64_t deadline_ms, const std::vector<int>& wake_on) {
  const std::int64_t left = deadline_ms - NowMs();
  if (left <= 0) return;
  std::vector<pollfd> fds;
  fds.reserve(wake_on.size());
  for (int fd : wake_on) {
    if (fd >= 0) fds.push_back({fd, POLLIN, 0});
  }
  // A signal ends the wait early (EINTR): the caller notices a break and otherwise waits again.
  ::poll(fds.data(), fds.size(), static_cast<int>(left));
}

}  // namespace cat940
