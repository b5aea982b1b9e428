// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Time as the panel sees it: a monotonic millisecond count for pauses and line timing, and the
// seconds of the local time of day for the timed key wait. Tests use a virtual clock, so that
// nothing sleeps.

#include <cstdint>
#include <vector>

namespace cat940 {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since an arbitrary start; never goes back.
  virtual std::int64_t NowMs() = 0;
  // The seconds of the local time of day, 0 to 59.
  virtual int SecondsOfMinute() = 0;
  // Milliseconds until SecondsOfMinute next changes, 1 to 1001: a wait for the seconds to move
  // on can then sleep to that moment instead of looking at them again and again.
  virtual std::int64_t MsToNextSecond() = 0;
  // Lets the given number of milliseconds pass (sleeps; a virtual clock simply advances).
  virtual void SleepMs(std::int64_t ms) = 0;
  // The one wait of the panel: sleeps until deadline_ms, or until one of the descriptors has
  // something to read, whichever comes first. It may return early (a signal, or a clock that
  // lets time pass in steps); the caller looks at what is due and waits again.
  virtual void SleepUntil(std::int64_t deadline_ms, const std::vector<int>& wake_on) = 0;
};

// Wall time: steady clock for the count, local time for the seconds, sleeps in nanosleep.
class SystemClock final : public Clock {
 public:
  std::int64_t NowMs() override;
  int SecondsOfMinute() override;
  // Rounded up, and one more: a wait to then, whose start is read in whole milliseconds, does
  // not wake just before the change and sleep again for the last fraction.
  std::int64_t MsToNextSecond() override;
  void SleepMs(std::int64_t ms) override;
  // poll() on the descriptors with the time left as its timeout.
  void SleepUntil(std::int64_t deadline_ms, const std::vector<int>& wake_on) override;
};

// Time that passes only when asked to: the clock of every test.
class VirtualClock final : public Clock {
 public:
  // start_second_of_day: the local time of day at virtual time 0, in seconds.
  explicit VirtualClock(int start_second_of_day = 0) : start_ms_(start_second_of_day * 1000LL) {}
  std::int64_t NowMs() override { return now_ms_; }
  int SecondsOfMinute() override { return static_cast<int>(((start_ms_ + now_ms_) / 1000) % 60); }
  std::int64_t MsToNextSecond() override { return 1000 - (start_ms_ + now_ms_) % 1000; }
  void SleepMs(std::int64_t ms) override {
    if (ms > 0) now_ms_ += ms;
  }
  // One millisecond at a time: in virtual time every millisecond of a wait stays a moment where
  // the caller looks at the line, as it was when a pause counted its milliseconds one by one.
  // (A test that wants the waits themselves counts them with a clock of its own.)
  void SleepUntil(std::int64_t deadline_ms, const std::vector<int>&) override {
    if (deadline_ms > now_ms_) ++now_ms_;
  }

 private:
  std::int64_t start_ms_;
  std::int64_t now_ms_ = 0;
};

}  // namespace cat940
