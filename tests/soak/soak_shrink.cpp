// SPDX-License-Identifier: GPL-3.0-or-later
// Shrinking a failing script: only the keys and faults of the panel that broke the invariant
// matter (each end of the program starts a fresh one), and of those, chunks and then single keys
// are dropped as long as the same invariant still breaks.

#include <algorithm>

#include "soak/soak.h"

namespace cat940::soak {
namespace {

// The key wait counts the seconds of the time of day, so times move by whole minutes only.
constexpr std::int64_t kMinuteMs = 60'000;

template <typename T>
std::vector<T> Without(const std::vector<T>& items, std::size_t from, std::size_t count) {
  std::vector<T> rest(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(from));
  rest.insert(rest.end(), items.begin() + static_cast<std::ptrdiff_t>(std::min(items.size(), from + count)),
              items.end());
  return rest;
}

}  // namespace

Script Shrink(Program program, const Script& failing, const Outcome& failure, int budget_runs) {
  // The failing panel's own keys and faults, moved to the start.
  const std::int64_t shift = failure.life_from_ms / kMinuteMs * kMinuteMs;
  Script best;
  for (const TimedKey& k : failing.keys) {
    if (k.at_ms > failure.life_from_ms && k.at_ms <= failure.at_ms) best.keys.push_back({k.at_ms - shift, k.key});
  }
  for (const Fault& f : failing.faults) {
    if (f.at_ms > failure.life_from_ms && f.at_ms <= failure.at_ms) best.faults.push_back({f.at_ms - shift, f.kind, f.length_ms});
  }
  auto still_fails = [&](const Script& candidate) {
    if (budget_runs <= 0) return false;
    --budget_runs;
    const Outcome o = RunScript(program, candidate);
    return o.broken && o.what == failure.what;
  };
  if (!still_fails(best)) return failing;  // it needs what came before: keep the whole script

  // Chunks of keys, halving (delta debugging), then single keys.
  std::size_t parts = 2;
  while (best.keys.size() >= 2 && budget_runs > 0) {
    const std::size_t chunk = (best.keys.size() + parts - 1) / parts;
    bool dropped = false;
    for (std::size_t from = 0; from < best.keys.size(); from += chunk) {
      Script candidate{Without(best.keys, from, chunk), best.faults};
      if (still_fails(candidate)) {
        best = std::move(candidate);
        parts = std::max<std::size_t>(parts - 1, 2);
        dropped = true;
        break;
      }
    }
    if (!dropped) {
      if (parts >= best.keys.size()) break;
      parts = std::min(best.keys.size(), parts * 2);
    }
  }
  for (std::size_t i = 0; i < best.faults.size() && budget_runs > 0;) {
    Script candidate{best.keys, Without(best.faults, i, 1)};
    if (still_fails(candidate)) {
      best = std::move(candidate);
    } else {
      ++i;
    }
  }
  return best;
}

}  // namespace cat940::soak
