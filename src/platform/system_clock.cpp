#include <poll.h>

#include <chrono>
#include <ctime>

#include "platform/clock.h"

namespace cat940 {

std::int64_t SystemClock::NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int SystemClock::SecondsOfMinute() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_sec % 60;  // a leap second reads as 0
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
