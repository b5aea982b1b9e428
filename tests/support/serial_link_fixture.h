// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A panel wired to the serial link over the port double and the virtual TS-940S, in virtual
// time.

#include <functional>

#include "link/serial/serial_link.h"
#include "panel/panel.h"
#include "platform/presenter.h"
#include "support/scripted_keyboard.h"
#include "support/virtual_serial_port.h"
#include "virtual_ts940/virtual_ts940.h"

namespace cat940::testing {

// Counts the pause counts (BusyWait presents the grid once per count) and can run an action at
// a given count.
class CountingPresenter final : public Presenter {
 public:
  void Present(const CellGrid&) override {
    ++presents;
    if (at_present && presents == at_count) at_present();
  }
  int presents = 0;
  int at_count = 0;
  std::function<void()> at_present;
};

struct LinkFixture {
  LinkFixture() {
    link.OpenLink(panel);
    panel.RxPacingNormal = panel.RxPacing = kRxPacingNormal;
  }

  VirtualClock clock;
  VirtualTs940 rig;
  VirtualSerialPort port{clock, rig};
  ScriptedKeyboard keyboard{clock};
  CountingPresenter presenter;
  CountingBell bell;
  SerialLink link{port};
  Panel panel{Program::kLive, Platform{keyboard, clock, presenter, bell}, link};
};

}  // namespace cat940::testing
