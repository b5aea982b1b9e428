// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A panel on the test doubles: virtual clock, scripted keyboard, the grid read directly (a
// presenter that hides it only when told to), and the scripted transceiver.

#include <string>

#include "control/program.h"
#include "support/fake_transceiver.h"
#include "panel/failures.h"
#include "panel/panel.h"
#include "platform/break_request.h"
#include "platform/clock.h"
#include "platform/presenter.h"
#include "support/hiding_presenter.h"
#include "support/scripted_keyboard.h"

namespace cat940::testing {

// How a run of the panel ended.
inline constexpr int kScriptEnded = -1;

struct PanelRig {
  explicit PanelRig(Program program = Program::kLive) : p(program, {keyboard, clock, presenter, bell}, link) {
    ClearBreakRequest();
    p.device_name = "/dev/ttyS1";
    link.answers_at_once = p.demo();
  }

  // Runs the panel until it ends or the script is used up.
  int Run() {
    try {
      return RunPanel(p);
    } catch (const ScriptEnded&) {
      return kScriptEnded;
    } catch (const RepliesUsedUp&) {
      return kScriptEnded;
    }
  }

  std::string Text(int row, int column, int length) const { return p.screen.Text(row, column, length); }
  int Colour(int row, int column) const {
    const Cell& c = p.screen.At(row, column);
    return c.foreground + (c.blink ? 16 : 0);
  }
  bool Reverse(int row, int column) const {
    const Cell& c = p.screen.At(row, column);
    return c.foreground == 0 && c.background == 7;
  }
  bool RowBlank(int row) const { return p.screen.RowText(row) == std::string(80, ' '); }

  VirtualClock clock;
  ScriptedKeyboard keyboard{clock};
  HidingPresenter presenter{clock};
  CountingBell bell;
  FakeTransceiver link{clock};
  Panel p;
};

}  // namespace cat940::testing
