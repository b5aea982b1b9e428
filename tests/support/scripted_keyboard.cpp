// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/scripted_keyboard.h"

#include <algorithm>

namespace cat940::testing {

// Keeps the script sorted by arrival time and plays it against the virtual clock, which ReadKey
// itself moves on. A hold makes reads return nothing, and its release discards what arrived
// meanwhile.
void ScriptedKeyboard::TypeAt(std::int64_t at_ms, std::string key) {
  TimedKey timed{at_ms, std::move(key)};
  // The upper bound puts a key behind those of the same time, so they are read in the order typed.
  auto later = std::upper_bound(keys_.begin(), keys_.end(), timed.at_ms,
                                [](std::int64_t t, const TimedKey& k) { return t < k.at_ms; });
  keys_.insert(later, std::move(timed));
}

std::string ScriptedKeyboard::ReadKey(int wait_ms) {
  if (clock_.NowMs() > end_ms_) throw ScriptEnded{};
  if (held_) {
    clock_.SleepMs(wait_ms);
    return {};
  }
  // At 100 with a wait of 50, a key due at 130 or 150 is returned at its own time; one due at 151
  // stays queued.
  if (!keys_.empty() && keys_.front().at_ms <= clock_.NowMs() + wait_ms) {
    clock_.SleepMs(keys_.front().at_ms - clock_.NowMs());
    std::string key = std::move(keys_.front().key);
    keys_.pop_front();
    return key;
  }
  clock_.SleepMs(wait_ms);
  return {};
}

std::optional<std::int64_t> ScriptedKeyboard::NextKeyMs() const {
  for (const TimedKey& k : keys_) {
    if (!held_ || k.at_ms > clock_.NowMs()) return k.at_ms;
  }
  return std::nullopt;
}

void ScriptedKeyboard::DropArrivedSince(std::int64_t since_ms) {
  const std::int64_t now = clock_.NowMs();
  for (auto it = keys_.begin(); it != keys_.end();) {
    if (it->at_ms >= since_ms && it->at_ms <= now) {
      it = keys_.erase(it);
      ++dropped_;
    } else {
      ++it;
    }
  }
}

void ScriptedKeyboard::Flush() { DropArrivedSince(INT64_MIN); }

void ScriptedKeyboard::Hold() {
  if (held_) return;
  held_ = true;
  held_since_ms_ = clock_.NowMs();
}

void ScriptedKeyboard::Release() {
  if (!held_) return;
  // Keys that arrived before the hold began stay readable.
  DropArrivedSince(held_since_ms_);
  held_ = false;
}

}  // namespace cat940::testing
