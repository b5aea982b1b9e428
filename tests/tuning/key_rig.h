#pragma once
// A panel of either program ready for its tuning keys, in virtual time, with the frame drawn:
// cat940 on the scripted transceiver, the demo on its simulated transceiver after its first idle
// pass (canned state decoded: VFO A at 3.762.50 LSB, VFO B at 14.140.00 USB). The commands each
// program sends or hands over are kept with their times, and the screen can be looked at as it
// was at a chosen moment in the middle of a handler.

#include <cstdint>
#include <optional>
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

// Keeps the picture presented at the first screen update from a chosen time on (the panel
// updates the screen before every key poll and every pause count).
class SnapshotPresenter final : public Presenter {
 public:
  explicit SnapshotPresenter(Clock& clock) : clock_(clock) {}
  void Present(const CellGrid& grid) override {
    if (at_ms_ && !picture && clock_.NowMs() >= *at_ms_) picture = grid;
  }
  void TakeAt(std::int64_t at_ms) {
    at_ms_ = at_ms;
    picture.reset();
  }
  std::optional<CellGrid> picture;

 private:
  Clock& clock_;
  std::optional<std::int64_t> at_ms_;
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
  // The same, in the picture the snapshot presenter kept.
  std::string TextThen(int row, int column, int length) const {
    return presenter.picture ? presenter.picture->Text(row, column, length) : "(no picture)";
  }
  int ColourThen(int row, int column) const {
    return presenter.picture ? presenter.picture->At(row, column).foreground : -1;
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
