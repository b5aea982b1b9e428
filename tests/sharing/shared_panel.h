// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A whole panel of either program sharing on a loopback port the kernel picks, in virtual time:
// cat940's over the serial link and the port double against the virtual TS-940S, cat940demo's
// on its simulated transceiver. Actions run at chosen virtual times from inside the panel.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "control/error_recovery.h"
#include "control/program.h"
#include "demo/simulated_transceiver.h"
#include "link/serial/serial_link.h"
#include "platform/break_request.h"
#include "sharing/rig_sharing_server.h"
#include "support/loopback_client.h"
#include "support/scripted_keyboard.h"
#include "support/timed_presenter.h"
#include "support/virtual_serial_port.h"
#include "virtual_ts940/virtual_ts940.h"

namespace cat940::testing {


// cat940's transceiver side: the serial link over the port double to the virtual TS-940S.
struct LiveSide {
  static constexpr Program kProgram = Program::kLive;
  explicit LiveSide(VirtualClock& clock) : port(clock, rig) { link.on_line_error = HandleLineError; }
  Transceiver& transceiver() { return link; }
  void Prepare(Panel&) {}

  VirtualTs940 rig;
  VirtualSerialPort port;
  SerialLink link{port};
};

// cat940demo's: its simulated transceiver.
struct DemoSide {
  static constexpr Program kProgram = Program::kDemo;
  explicit DemoSide(VirtualClock&) {}
  Transceiver& transceiver() { return sim; }
  void Prepare(Panel& p) { p.simulation = &sim; }
  const std::string& Stored(int vfo) { return sim.state().VfoState[vfo]; }

  SimulatedTransceiver sim;
};

struct SharedPlatform {
  explicit SharedPlatform(ShareMode mode) : sharing{server, "127.0.0.1:4532", mode} {}
  VirtualClock clock;
  ScriptedKeyboard keyboard{clock};
  TimedPresenter presenter{clock};
  CountingBell bell;
  LineServer server;
  RigSharingServer sharing;
};

// A whole panel of one program, sharing on a loopback port the kernel picks.
template <typename Side>
struct SharedPanel : SharedPlatform, Side {
  // The key that leaves the title screen comes at title_key_ms.
  explicit SharedPanel(ShareMode mode = ShareMode::kDefault, std::int64_t title_key_ms = 10)
      : SharedPlatform(mode), Side(clock),
        p(Side::kProgram, Platform{keyboard, clock, presenter, bell}, Side::transceiver()) {
    ClearBreakRequest();
    ListenAddress any;
    any.port = 0;
    EXPECT_TRUE(server.Listen(any).ok());
    p.sharing = &sharing;
    Side::Prepare(p);
    keyboard.TypeAt(title_key_ms, "x");  // past the title screen
  }
  // Runs the panel up to the virtual time; false when the program ended before it.
  bool RunUntil(std::int64_t end_ms) {
    keyboard.EndScriptAt(end_ms);
    try {
      RunPanel(p);
    } catch (const ScriptEnded&) {
      return true;
    }
    return false;
  }
  std::string Text(int row, int column, int length) const { return p.screen.Text(row, column, length); }
  // The client connects now, from inside the running panel.
  void ConnectAt(std::int64_t at_ms, std::unique_ptr<LoopbackClient>& client, std::string send) {
    presenter.At(at_ms, [this, &client, send] {
      client = std::make_unique<LoopbackClient>(server.port());
      client->Send(send);
    });
  }

  Panel p;
};

using SharedRig = SharedPanel<LiveSide>;
using SharedDemo = SharedPanel<DemoSide>;

}  // namespace cat940::testing
