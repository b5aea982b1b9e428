#pragma once
// A clock in virtual time whose waits sleep the way the real one's do: each wait jumps to its
// deadline, or, when it wakes on the port double, to the moment the port's next character lands,
// whichever comes first. It counts the waits, so a test can see how often an idle panel wakes.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/clock.h"
#include "support/virtual_serial_port.h"

namespace cat940::testing {

class SleepingClock final : public Clock {
 public:
  SleepingClock(VirtualClock& time, VirtualSerialPort& port) : time_(time), port_(port) {}

  std::int64_t NowMs() override { return time_.NowMs(); }
  int SecondsOfMinute() override { return time_.SecondsOfMinute(); }
  void SleepMs(std::int64_t ms) override { time_.SleepMs(ms); }
  void SleepUntil(std::int64_t deadline_ms, const std::vector<int>& wake_on) override {
    ++waits;
    std::int64_t until = deadline_ms;
    if (std::find(wake_on.begin(), wake_on.end(), VirtualSerialPort::kDescriptor) != wake_on.end()) {
      if (const auto landing = port_.NextLandingMs()) until = std::min(until, *landing);
    }
    time_.SleepMs(until - time_.NowMs());
  }

  long long waits = 0;

 private:
  VirtualClock& time_;
  VirtualSerialPort& port_;
};

}  // namespace cat940::testing
