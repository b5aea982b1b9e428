// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A whole panel of either program in virtual time, started up to its main loop, that then takes
// keys at set times through the real dispatch: cat940 on the scripted transceiver, cat940demo on
// its simulated transceiver. It keeps the commands handed to the transceiver and pictures of the
// screen at chosen moments, so that a test can look inside a dialogue as well as at its end.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "control/main_loop.h"
#include "control/program.h"
#include "demo/simulated_transceiver.h"
#include "link/formats.h"
#include "panel/panel.h"
#include "panel/transceiver.h"
#include "platform/break_request.h"
#include "platform/cell_grid.h"
#include "platform/presenter.h"
#include "support/fake_transceiver.h"
#include "support/hiding_presenter.h"
#include "support/recording_transceiver.h"
#include "support/scripted_keyboard.h"

namespace cat940::testing {

// Keeps, for each moment asked for, the last picture presented before it; hides the grid when
// told to.
class PicturePresenter final : public HidingPresenter {
 public:
  explicit PicturePresenter(Clock& clock) : HidingPresenter(clock) {}
  std::map<std::int64_t, CellGrid> pictures;

 private:
  void Show(const CellGrid& grid) override {
    for (auto& [at_ms, picture] : pictures) {
      if (clock_.NowMs() < at_ms) picture = grid;
    }
  }
};

struct KeyedPanel {
  // The time by which start-up has reached the main loop.
  static constexpr std::int64_t kStartedMs = 1000;

  // cat940's transceiver answers every status query with standing_reply (VFO A in use).
  explicit KeyedPanel(Program program, std::string standing_reply = StatusReply())
      : program_(program), p(program, Platform{keyboard, clock, presenter, bell}, recorder) {
    ClearBreakRequest();
    p.device_name = "/dev/ttyS1";
    if (p.demo()) p.simulation = &sim;
    // Start-up reads VFO A's record; it agrees with the replies that follow.
    fake.info_a = standing_reply.substr(12);
    fake.standing_reply = std::move(standing_reply);
    keyboard.TypeAt(10, " ");  // the title screen's key
    keyboard.EndScriptAt(kStartedMs);
    try {
      RunPanel(p);
    } catch (const ScriptEnded&) {
    }
    at_ms = clock.NowMs();
  }

  // A key some time after the one before (100 ms unless told).
  void Type(std::string key, std::int64_t after_ms = 100) {
    keyboard.TypeAt(at_ms += after_ms, std::move(key));
  }
  void TypeText(const std::string& text) {
    for (char c : text) Type(std::string(1, c));
  }
  // The screen as shown 50 ms after the last key typed so far, filled in once Run has got there.
  const CellGrid& PictureAfterLastKey() { return presenter.pictures[at_ms + 50]; }
  // Runs the main loop with its keys until run_ms after the last key; keys typed afterwards
  // come after that.
  void Run(std::int64_t run_ms = 1000) {
    keyboard.EndScriptAt(at_ms + run_ms);
    try {
      RunMainLoop(p);
    } catch (const ScriptEnded&) {
    }
    at_ms = clock.NowMs();
  }

  // What the keys made the panel hand to the transceiver, status queries left out.
  std::vector<std::string> Commands() const {
    std::vector<std::string> commands;
    for (const auto& s : recorder.sent) {
      if (s.at_ms > kStartedMs && s.command != kStatusQuery) commands.push_back(s.command);
    }
    return commands;
  }
  std::string Text(int row, int column, int length) const { return p.screen.Text(row, column, length); }
  int Colour(int row, int column) const { return p.screen.At(row, column).foreground; }
  bool RowsBlank(int first, int last) const {
    for (int row = first; row <= last; ++row)
      if (p.screen.RowText(row) != std::string(80, ' ')) return false;
    return true;
  }
  // The demo's stored reply of a VFO.
  const std::string& Stored(int vfo) { return sim.state().VfoState[vfo]; }

  const Program program_;
  VirtualClock clock;
  ScriptedKeyboard keyboard{clock};
  PicturePresenter presenter{clock};
  CountingBell bell;
  FakeTransceiver fake{clock};
  SimulatedTransceiver sim;
  RecordingTransceiver recorder{program_ == Program::kDemo ? static_cast<Transceiver&>(sim) : fake,
                                clock};
  Panel p;
  std::int64_t at_ms = 0;
};

}  // namespace cat940::testing
