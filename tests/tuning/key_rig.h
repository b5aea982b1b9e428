// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A panel of either program ready for its tuning keys, in virtual time, with the frame drawn:
// cat940 on the scripted transceiver, the demo on its simulated transceiver after its first idle
// pass (canned state decoded: VFO A at 3.762.50 LSB, VFO B at 14.140.00 USB). The commands each
// program sends or hands over are kept with their times, and the screen can be looked at as it
// was at a chosen moment in the middle of a handler.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "control/key_dispatch.h"
#include "control/main_loop.h"
#include "demo/simulated_transceiver.h"
#include "link/formats.h"
#include "panel/panel.h"
#include "platform/cell_grid.h"
#include "platform/clock.h"
#include "platform/presenter.h"
#include "screen/screen_routines.h"
#include "support/fake_transceiver.h"
#include "support/scripted_keyboard.h"

namespace cat940::testing {

struct TimedCommand {
  std::int64_t at_ms;
  std::string command;
};

// The demo's transceiver, keeping what is handed to it.
class RecordingSimulation final : public Transceiver {
 public:
  RecordingSimulation(SimulatedTransceiver& sim, Clock& clock) : sim_(sim), clock_(clock) {}
  void Connect(Panel& p) override { sim_.Connect(p); }
  void SendCommand(Panel& p) override {
    sent.push_back({clock_.NowMs(), p.CommandText});
    sim_.SendCommand(p);
  }
  void AtStepBoundary(Panel& p) override { sim_.AtStepBoundary(p); }
  void Close() override {}
  std::vector<TimedCommand> sent;

 private:
  SimulatedTransceiver& sim_;
  Clock& clock_;
};

// Keeps the pictures presented at the first screen update from chosen times on (the panel
// updates the screen before every key poll and every pause count).
class SnapshotPresenter final : public Presenter {
 public:
  explicit SnapshotPresenter(Clock& clock) : clock_(clock) {}
  void Present(const CellGrid& grid) override {
    if (each) each();
    while (pictures.size() < times_.size() && clock_.NowMs() >= times_[pictures.size()]) {
      pictures.push_back(grid);
    }
  }
  // Times in increasing order; picture i is the one of the i-th time asked for.
  void TakeAt(std::int64_t at_ms) { times_.push_back(at_ms); }
  std::vector<CellGrid> pictures;
  // Runs at every screen update, for a look at the state in the middle of a handler.
  std::function<void()> each;

 private:
  Clock& clock_;
  std::vector<std::int64_t> times_;
};

struct KeyRig {
  explicit KeyRig(Program program)
      : p(program, {keyboard, clock, presenter, bell},
          program == Program::kDemo ? static_cast<Transceiver&>(demo_line)
                                    : static_cast<Transceiver&>(line)) {
    DrawFrame(p);
    if (p.demo()) {
      p.simulation = &sim;
      p.transceiver.Connect(p);
      DemoIdlePass(p);
      demo_line.sent.clear();
    }
  }

  // The key pressed now: the dispatcher calls its handler, which runs to its end.
  void Press(const std::string& key) {
    p.KeyText = key;
    DispatchKey(p);
  }
  // The demo's pass without a key, as the main loop runs it between keys.
  void DemoPass() { DemoIdlePass(p); }

  void ForgetCommands() {
    line.sent.clear();
    demo_line.sent.clear();
  }
  std::vector<TimedCommand> Sent() const {
    if (p.demo()) return demo_line.sent;
    std::vector<TimedCommand> sent;
    for (const auto& s : line.sent) sent.push_back({s.at_ms, s.command});
    return sent;
  }
  std::vector<std::string> Commands() const {
    std::vector<std::string> commands;
    for (const TimedCommand& s : Sent()) commands.push_back(s.command);
    return commands;
  }

  std::string Text(int row, int column, int length) const { return p.screen.Text(row, column, length); }
  int Colour(int row, int column) const { return p.screen.At(row, column).foreground; }
  // The same, in a picture the snapshot presenter kept.
  std::string TextThen(int row, int column, int length, std::size_t picture = 0) const {
    if (picture >= presenter.pictures.size()) return "(no picture)";
    return presenter.pictures[picture].Text(row, column, length);
  }
  int ColourThen(int row, int column, std::size_t picture = 0) const {
    if (picture >= presenter.pictures.size()) return -1;
    return presenter.pictures[picture].At(row, column).foreground;
  }

  VirtualClock clock;
  ScriptedKeyboard keyboard{clock};
  SnapshotPresenter presenter{clock};
  CountingBell bell;
  FakeTransceiver line{clock};
  SimulatedTransceiver sim;
  RecordingSimulation demo_line{sim, clock};
  Panel p;
};

inline constexpr Program kBothPrograms[] = {Program::kLive, Program::kDemo};
inline const char* NameOf(Program program) { return program == Program::kDemo ? "demo" : "cat940"; }

}  // namespace cat940::testing
