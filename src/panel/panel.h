// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The panel's context: its program-wide fields and the platform it runs on. Every routine of the
// panel takes the context and works on its fields, like the panel's own routines without
// arguments work on shared state.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "panel/panel_state.h"
#include "panel/rig_picture.h"
#include "platform/cell_grid.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/presenter.h"

namespace cat940 {

class Transceiver;
class DemoSimulation;
class RigSharing;

// The two programs built from the panel. Their differences are decided by this value where
// each difference belongs.
enum class Program { kLive, kDemo };

// What rows 14 to 16 say about the line, if anything.
enum class LineNotice { kNone, kStreaming, kSilentRig };

// One count of BusyWait, in milliseconds of wall time.
inline constexpr int kBusyWaitCountMs = 1;

struct Platform {
  Keyboard& keyboard;
  Clock& clock;
  Presenter& presenter;
  Bell& bell;
};

struct Panel : PanelState {
  Panel(Program program, Platform platform, Transceiver& transceiver)
      : program(program), keyboard(platform.keyboard), clock(platform.clock),
        presenter(platform.presenter), bell(platform.bell), transceiver(transceiver) {}

  bool demo() const { return program == Program::kDemo; }

  const Program program;
  CellGrid screen;
  Keyboard& keyboard;
  Clock& clock;
  Presenter& presenter;
  Bell& bell;
  Transceiver& transceiver;

  // What the program says about the serial device on the title screen ("/dev/ttyS1", ...).
  std::string device_name;
  // cat940 --unattended, a station nobody may be watching: the title passes by itself and a
  // failed line is tried again every few seconds until the rig answers.
  bool unattended = false;
  // The rig as the panel knows it, and (cat940) the line to it.
  RigPicture rig;
  // What rows 14 to 16 say about the line now.
  LineNotice line_notice_shown = LineNotice::kNone;
  // A notice of the moment on its row (screen/screen_routines.h, ShowPassingNotice), until
  // until_ms or the next key.
  struct PassingNotice {
    int row;
    std::string text;
    std::int64_t until_ms;
  };
  std::optional<PassingNotice> passing_notice;
  // Keys taken off the keyboard before they are handled, oldest first: a key a handler read but
  // left to the main loop (LeaveKeyForMainLoop), and the keys typed before a handler began
  // (TakeWaitingKeys). Every key read takes these first; flushing the keyboard leaves them.
  std::deque<std::string> keys_waiting;
  // Texts to print again on the restored terminal after the program has ended.
  std::vector<std::string> closing_messages;
  // cat940demo only: the simulated transceiver's own operations.
  DemoSimulation* simulation = nullptr;
  // The network port of --share, when it is on (panel/rig_sharing.h).
  RigSharing* sharing = nullptr;
};

}  // namespace cat940
