// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A presenter that hides the grid during chosen stretches of virtual time, as the terminal's
// presenter does while the window is too small: from the first screen update in a stretch to the
// first one after it.

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/cell_grid.h"
#include "platform/clock.h"
#include "platform/presenter.h"

namespace cat940::testing {

class HidingPresenter : public Presenter {
 public:
  explicit HidingPresenter(Clock& clock) : clock_(clock) {}

  void Present(const CellGrid& grid) override {
    const std::int64_t now = clock_.NowMs();
    visible_ = true;
    for (const auto& [from, until] : hidden_) {
      if (now >= from && now < until) visible_ = false;
    }
    Show(grid);
  }
  bool GridVisible() const override { return visible_; }

  void HideBetween(std::int64_t from_ms, std::int64_t until_ms) {
    hidden_.emplace_back(from_ms, until_ms);
  }

 protected:
  // What a presenter built on this one does with each picture.
  virtual void Show(const CellGrid&) {}
  Clock& clock_;

 private:
  std::vector<std::pair<std::int64_t, std::int64_t>> hidden_;
  bool visible_ = true;
};

}  // namespace cat940::testing
