// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A cat940demo panel in virtual time on its simulated transceiver, with the grid read directly.

#include <string>
#include <string_view>

#include "demo/simulated_transceiver.h"
#include "link/formats.h"
#include "panel/panel.h"
#include "platform/clock.h"
#include "platform/presenter.h"
#include "support/scripted_keyboard.h"

namespace cat940::testing {

struct DemoPanel {
  DemoPanel() { p.simulation = &sim; }

  // Hands a command to the simulated transceiver, as SendCommand does.
  void Send(std::string_view command) {
    p.CommandText = std::string(command);
    sim.SendCommand(p);
  }
  // The canned state loaded, and the first status query answered, as after the first idle pass.
  void Start() {
    sim.Connect(p);
    Send(kStatusQuery);
  }
  SimulatedState& state() { return sim.state(); }

  VirtualClock clock;
  ScriptedKeyboard keyboard{clock};
  NoPresenter presenter;
  CountingBell bell;
  SimulatedTransceiver sim;
  Panel p{Program::kDemo, Platform{keyboard, clock, presenter, bell}, sim};
};

}  // namespace cat940::testing
