// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A presenter that calls a watcher at every screen update: before every key poll and every wait
// of a pause, so a test can look at the screen, or change the line, at those moments.

#include <functional>

#include "platform/presenter.h"

namespace cat940::testing {

class WatchingPresenter final : public Presenter {
 public:
  void Present(const CellGrid&) override {
    if (watch) watch();
  }
  std::function<void()> watch;
};

}  // namespace cat940::testing
