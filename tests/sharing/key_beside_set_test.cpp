// SPDX-License-Identifier: GPL-3.0-or-later
// Keys pressed while a client's long offset set goes out, in virtual time on cat940's whole
// panel against the virtual TS-940S: a key's command goes out as soon as while the panel only
// polls, and neither the set nor the polling is held up by the keys.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "link/formats.h"
#include "platform/keyboard.h"
#include "shared_panel.h"

namespace cat940::testing {
namespace {

const std::string kRight = ExtendedKey(77);  // a 10 Hz step: "FA...;"
const std::string kF11 = ExtendedKey(133);   // bound to nothing
const std::string kLongSet = "J 9990\n";     // a clear and 999 steps, at 2 s
constexpr int kWholeOffset = 9990;

// A run of the whole panel, watched at every screen update (a key is read only after one).
struct WatchedRun {
  SharedRig r;
  std::unique_ptr<LoopbackClient> client;
  std::vector<std::int64_t> queries_ms;  // when each status query had gone out
  std::int64_t set_over_ms = -1;         // when the rig had the whole offset
  std::size_t queries_seen_to = 0;

  explicit WatchedRun(bool with_set) {
    if (with_set) r.ConnectAt(2000, client, kLongSet);
  }
  void Watch() {
    const std::string& sent = r.port.sent();
    for (std::size_t q; (q = sent.find(kStatusQuery, queries_seen_to)) != std::string::npos;) {
      queries_ms.push_back(r.clock.NowMs());
      queries_seen_to = q + 1;
    }
    if (set_over_ms < 0 && r.rig.state().offset_hz == kWholeOffset) set_over_ms = r.clock.NowMs();
  }
  std::size_t QueriesBetween(std::int64_t from_ms, std::int64_t to_ms) const {
    return std::count_if(queries_ms.begin(), queries_ms.end(),
                         [&](std::int64_t at) { return at >= from_ms && at < to_ms; });
  }
};

// Right pressed at moments spread over more than a pass of a poll and a piece of steps, far
// enough apart that each step's repeat window has closed before the next press.
std::vector<std::int64_t> PressTimes() {
  std::vector<std::int64_t> at;
  for (int i = 0; i < 20; ++i) at.push_back(3000 + 900 * i + (137 * i) % 200);
  return at;
}

// From each press of Right to its "FA" on the line, in milliseconds.
std::vector<std::int64_t> RightKeyDelays(bool with_set) {
  WatchedRun run(with_set);
  const std::vector<std::int64_t> presses = PressTimes();
  for (std::int64_t at : presses) run.r.keyboard.TypeAt(at, kRight);
  std::vector<std::int64_t> delays;
  std::optional<std::size_t> seen_from;  // the line up to the first update after the press
  run.r.presenter.watch = [&] {
    run.Watch();
    const std::size_t press = delays.size();
    if (press == presses.size() || run.r.clock.NowMs() < presses[press]) return;
    if (!seen_from) seen_from = run.r.port.sent().size();
    if (run.r.port.sent().find("FA", *seen_from) == std::string::npos) return;
    delays.push_back(run.r.clock.NowMs() - presses[press]);
    seen_from.reset();
  };
  run.r.RunUntil(40000);
  EXPECT_EQ(delays.size(), presses.size());
  if (with_set) {
    EXPECT_GT(run.set_over_ms, presses.back()) << "the keys must fall beside the set";
  }
  return delays;
}

std::int64_t Longest(const std::vector<std::int64_t>& v) {
  return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

TEST(KeysBesideALongSet, AKeysCommandGoesOutAsSoonAsWhileThePanelOnlyPolls) {
  const std::vector<std::int64_t> polling = RightKeyDelays(false);
  const std::vector<std::int64_t> beside = RightKeyDelays(true);
  // The worst wait is one pass of the poll, as while polling (within two characters on the
  // line), not a poll and then a piece of steps.
  EXPECT_LE(Longest(beside), Longest(polling) + 5);
}

// Keys without a pause between them: the set waits for a key at most once in a row, so it goes
// on at least at half its pace (a piece in every other pass), and the polling in every pass.
TEST(KeysBesideALongSet, KeysWithoutAPauseHoldUpNeitherTheSetNorThePolling) {
  constexpr std::int64_t kFrom = 3000, kTo = 8000;
  const auto offset_gained = [&](WatchedRun& run) {
    int at_from = 0, at_to = 0;
    run.r.presenter.At(kFrom, [&] { at_from = run.r.rig.state().offset_hz; });
    run.r.presenter.At(kTo, [&] { at_to = run.r.rig.state().offset_hz; });
    run.r.presenter.watch = [&] { run.Watch(); };
    run.r.RunUntil(40000);
    EXPECT_EQ(run.r.rig.state().offset_hz, kWholeOffset);
    return at_to - at_from;
  };
  WatchedRun alone(true);
  const int alone_gained = offset_gained(alone);
  WatchedRun typed(true);
  for (std::int64_t at = kFrom; at < kTo; at += 40) typed.r.keyboard.TypeAt(at, kF11);
  const int typed_gained = offset_gained(typed);

  EXPECT_GT(alone_gained, 0);
  EXPECT_GE(2 * typed_gained, alone_gained);
  EXPECT_GE(typed.QueriesBetween(kFrom, kTo), alone.QueriesBetween(kFrom, kTo));
}

}  // namespace
}  // namespace cat940::testing
