// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A presenter that runs actions at chosen virtual times from inside a running panel, and a
// watcher at every screen update.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/presenter.h"

namespace cat940::testing {

// Runs actions at the first screen update from their virtual time on, and the watcher at every
// one (before every key poll and every wait of a pause).
class TimedPresenter final : public Presenter {
 public:
  explicit TimedPresenter(VirtualClock& clock) : clock_(clock) {}
  void Present(const CellGrid&) override {
    if (watch) watch();
    for (std::size_t i = 0; i < actions_.size();) {
      if (actions_[i].first <= clock_.NowMs()) {
        auto action = std::move(actions_[i].second);
        actions_.erase(actions_.begin() + static_cast<std::ptrdiff_t>(i));
        action();
      } else {
        ++i;
      }
    }
  }
  void At(std::int64_t at_ms, std::function<void()> action) {
    actions_.emplace_back(at_ms, std::move(action));
  }
  std::function<void()> watch;

 private:
  VirtualClock& clock_;
  std::vector<std::pair<std::int64_t, std::function<void()>>> actions_;
};

}  // namespace cat940::testing
