// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A panel on the test doubles with a transceiver that only records what it is sent, for the
// rigctld commands carried out against the panel's state.

#include <string>
#include <string_view>
#include <vector>

#include "link/formats.h"
#include "panel/panel.h"
#include "panel/transceiver.h"
#include "platform/clock.h"
#include "platform/presenter.h"
#include "sharing/rig_command_executor.h"
#include "support/scripted_keyboard.h"

namespace cat940::testing {

class CommandRecorder final : public Transceiver {
 public:
  void Connect(Panel&) override {}
  // Counts the changes as the serial link does: anything but the status query.
  void SendCommand(Panel& p) override {
    sent.push_back(p.CommandText);
    if (p.CommandText != kStatusQuery) ++p.rig.changes_sent;
  }
  void AtStepBoundary(Panel&) override {}
  void Close() override {}
  std::vector<std::string> sent;
};

struct SharingRig {
  explicit SharingRig(Program program = Program::kLive)
      : p(program, Platform{keyboard, clock, presenter, bell}, rig) {
    // VFO A at 14 200.00 kHz USB, receiving, everything else off: as decoded from the rig.
    p.FreqDigits = "1420000";
    p.ModeCode = 2;
    p.FunctionCode = 0;
    p.OffsetText = " 0.000";
    p.StartupPasses = 3;  // past the start-up: the rig has been read
  }
  Execution Run(std::string_view line) { return Execute(p, ParseCommandLine(line)); }

  VirtualClock clock;
  ScriptedKeyboard keyboard{clock};
  NoPresenter presenter;
  CountingBell bell;
  CommandRecorder rig;
  Panel p;
};

}  // namespace cat940::testing
