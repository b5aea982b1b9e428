// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A panel on virtual time with a scripted keyboard and a transceiver that only watches the step
// boundaries, for the tests of the screen routines.

#include <functional>
#include <stdexcept>

#include "panel/panel.h"
#include "panel/transceiver.h"
#include "platform/clock.h"
#include "platform/presenter.h"
#include "support/scripted_keyboard.h"

namespace cat940::testing {

// Answers nothing; counts the step boundaries and runs an optional hook at each one (a stand-in
// for a reception run). A routine that polls without letting time pass would never end: that is
// stopped here as a failure instead of a hung test.
class WatchingTransceiver final : public Transceiver {
 public:
  void Connect(Panel&) override {}
  void SendCommand(Panel&) override {}
  void AtStepBoundary(Panel& panel) override {
    if (++boundaries > 1'000'000) throw std::runtime_error("polling without end");
    if (at_boundary) at_boundary(panel);
  }
  void Close() override {}

  int boundaries = 0;
  std::function<void(Panel&)> at_boundary;
};

struct ScreenFixture {
  explicit ScreenFixture(Program program = Program::kLive, int start_second_of_day = 0)
      : clock(start_second_of_day), keyboard(clock),
        panel(program, Platform{keyboard, clock, presenter, bell}, transceiver) {}

  VirtualClock clock;
  ScriptedKeyboard keyboard;
  NoPresenter presenter;
  CountingBell bell;
  WatchingTransceiver transceiver;
  Panel panel;
};

}  // namespace cat940::testing
