// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A keyboard whose keys arrive at virtual times, for tests of the panel in virtual time.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "platform/clock.h"
#include "platform/keyboard.h"

namespace cat940::testing {

// Thrown when the program waits for a key past the end of the script, so that a test of a
// program that would wait for ever ends instead of hanging.
struct ScriptEnded {};

class ScriptedKeyboard final : public Keyboard {
 public:
  explicit ScriptedKeyboard(VirtualClock& clock) : clock_(clock) {}

  // The key arrives at the given virtual time (milliseconds).
  void TypeAt(std::int64_t at_ms, std::string key);
  // The key arrives now.
  void Type(std::string key) { TypeAt(clock_.NowMs(), std::move(key)); }
  // No key is waited for past this virtual time: ReadKey then throws ScriptEnded.
  void EndScriptAt(std::int64_t at_ms) { end_ms_ = at_ms; }

  std::string ReadKey(int wait_ms) override;
  // Not a real descriptor: a clock double in virtual time that finds it among a wait's
  // descriptors asks NextKeyMs when the wait should end.
  static constexpr int kDescriptor = 1'000'001;
  int WaitDescriptor() const override { return kDescriptor; }
  // When the next key arrives that a read would take (none: no key to come). While held, the
  // keys already typed are gone for a read, as they are off a real keyboard's descriptor.
  std::optional<std::int64_t> NextKeyMs() const;
  void Flush() override;
  void Hold() override;
  void Release() override;

  bool held() const { return held_; }
  std::size_t keys_left() const { return keys_.size(); }
  int keys_dropped() const { return dropped_; }

 private:
  struct TimedKey {
    std::int64_t at_ms;
    std::string key;
  };
  void DropArrivedSince(std::int64_t since_ms);

  VirtualClock& clock_;
  std::deque<TimedKey> keys_;
  bool held_ = false;
  std::int64_t held_since_ms_ = 0;
  std::int64_t end_ms_ = 3'600'000;  // an hour of virtual time
  int dropped_ = 0;
};

}  // namespace cat940::testing
