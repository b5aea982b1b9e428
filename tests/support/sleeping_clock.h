// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A clock in virtual time whose waits sleep the way the real one's do: each wait jumps to its
// deadline, or, when it wakes on the port double, to the moment the port's next character lands,
// or, when it wakes on the scripted keyboard, to its next key, whichever comes first. It counts
// the waits, so a test can see how often an idle panel wakes.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/clock.h"
#include "support/scripted_keyboard.h"
#include "support/virtual_serial_port.h"

namespace cat940::testing {

class SleepingClock final : public Clock {
 public:
  // keys: the keyboard whose keys end a wait that wakes on it (none: no wait wakes on keys).
  SleepingClock(VirtualClock& time, VirtualSerialPort& port, const ScriptedKeyboard* keys = nullptr)
      : time_(time), port_(port), keys_(keys) {}

  std::int64_t NowMs() override { return time_.NowMs(); }
  int SecondsOfMinute() override { return time_.SecondsOfMinute(); }
  std::int64_t MsToNextSecond() override { return time_.MsToNextSecond(); }
  void SleepMs(std::int64_t ms) override { time_.SleepMs(ms); }
  void SleepUntil(std::int64_t deadline_ms, const std::vector<int>& wake_on) override {
    ++waits;
    std::int64_t until = deadline_ms;
    if (Has(wake_on, VirtualSerialPort::kDescriptor)) {
      if (const auto landing = port_.NextLandingMs()) until = std::min(until, *landing);
    }
    if (keys_ != nullptr && Has(wake_on, ScriptedKeyboard::kDescriptor)) {
      if (const auto key = keys_->NextKeyMs()) until = std::min(until, *key);
    }
    time_.SleepMs(until - time_.NowMs());
  }

  long long waits = 0;

 private:
  static bool Has(const std::vector<int>& fds, int fd) {
    return std::find(fds.begin(), fds.end(), fd) != fds.end();
  }

  VirtualClock& time_;
  VirtualSerialPort& port_;
  const ScriptedKeyboard* keys_;
};

}  // namespace cat940::testing
