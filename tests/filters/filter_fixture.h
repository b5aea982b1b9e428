// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A panel of either program at rest between two passes of the main loop, ready for the filter
// keys: the frame drawn, VFO A in use, the VFO box showing both VFOs. Keys are typed at virtual
// times and dispatched as the main loop does; every picture the operator saw is kept with its
// time; the commands handed to the transceiver are kept with theirs.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "control/key_dispatch.h"
#include "demo/simulated_transceiver.h"
#include "panel/operations.h"
#include "panel/panel.h"
#include "panel/transceiver.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/presenter.h"
#include "screen/layout.h"
#include "screen/screen_routines.h"
#include "screen/status_display.h"
#include "support/fake_transceiver.h"
#include "support/recording_transceiver.h"
#include "support/scripted_keyboard.h"

namespace cat940::testing {

inline const std::string kF2 = ExtendedKey(60);
inline const std::string kF4 = ExtendedKey(62);
inline const std::string kCtrlC = "\x03";
inline const std::string kEnter = "\r";
inline const std::string kEsc = "\x1b";

// Keeps each new picture shown, with the virtual time it was shown at.
class PictureHistory final : public Presenter {
 public:
  explicit PictureHistory(Clock& clock) : clock_(clock) {}
  void Present(const CellGrid& grid) override {
    if (!shown_.empty() && shown_.back().grid.Version() == grid.Version()) return;
    shown_.push_back({clock_.NowMs(), grid});
  }
  // What the screen showed at a time: the last picture shown at or before it (a copy, so it
  // outlives the pictures shown later).
  CellGrid At(std::int64_t at_ms) const {
    const CellGrid* last = &shown_.front().grid;
    for (const Shown& s : shown_) {
      if (s.at_ms > at_ms) break;
      last = &s.grid;
    }
    return *last;
  }

 private:
  struct Shown {
    std::int64_t at_ms;
    CellGrid grid;
  };
  Clock& clock_;
  std::vector<Shown> shown_;
};

inline constexpr int kLsb = 1, kUsb = 2, kCw = 3, kFm = 4, kAm = 5, kFsk = 6;

// A panel of either program on the doubles, every command it hands over recorded: cat940's on
// the scripted rig, cat940demo's on its simulated transceiver.
struct FilterPanel {
  explicit FilterPanel(Program program) : program(program) {}

  const Program program;
  VirtualClock clock;
  ScriptedKeyboard keyboard{clock};
  PictureHistory history{clock};
  CountingBell bell;
  FakeTransceiver fake{clock};
  SimulatedTransceiver sim;
  RecordingTransceiver link{program == Program::kDemo ? static_cast<Transceiver&>(sim)
                                                      : static_cast<Transceiver&>(fake),
                            clock};
  Panel p{program, Platform{keyboard, clock, history, bell}, link};
};

struct FilterRig : FilterPanel {
  explicit FilterRig(Program program, int mode_code) : FilterPanel(program) {
    DrawFrame(p);
    if (p.demo()) {
      p.simulation = &sim;
      p.transceiver.Connect(p);  // the canned state: VFO A 3.762.50 LSB, VFO B 14.140.00 USB
    } else {
      p.VfoAText = "  3.762.50";
      p.VfoAModeTag = " LS";
      p.VfoBText = " 14.140.00";
      p.VfoBModeTag = " US";
      p.FunctionCode = 0;
      DrawVfoBox(p);
    }
    p.StartupPasses = 3;
    p.ModeCode = mode_code;
    p.presenter.Present(p.screen);
  }

  // A key pressed now, handed to its handler as the main loop does.
  void Press(const std::string& key) {
    p.KeyText = key;
    DispatchKey(p);
  }
  // A line typed at a time, each character at once, then Enter.
  void TypeLineAt(std::int64_t at_ms, std::string_view line) {
    for (char c : line) keyboard.TypeAt(at_ms, std::string(1, c));
    keyboard.TypeAt(at_ms, kEnter);
  }
  std::int64_t Now() { return clock.NowMs(); }

  std::vector<std::string> Commands() const {
    std::vector<std::string> commands;
    for (const auto& s : link.sent) commands.push_back(s.command);
    return commands;
  }
  std::int64_t SentAt(std::size_t i) const { return link.sent.at(i).at_ms; }

};

// Reading a picture.
inline std::string TextOf(const CellGrid& g, int row, int column, int length) {
  return g.Text(row, column, length);
}
inline int ColourOf(const CellGrid& g, int row, int column) {
  const Cell& c = g.At(row, column);
  return c.foreground + (c.blink ? 16 : 0);
}
// True when every cell of the span has the colour.
inline bool AllInColour(const CellGrid& g, int row, int first, int last, int colour) {
  for (int column = first; column <= last; ++column) {
    if (ColourOf(g, row, column) != colour) return false;
  }
  return true;
}
inline std::string Shades(int n) { return std::string(static_cast<std::size_t>(n), cp437::kShade); }
inline std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
inline const std::string kCentre(1, cp437::kVertical);

// Columns 53 to 69 of rows 4 and 5: the inside of the VFO box.
inline std::string BoxInside(const CellGrid& g) {
  return g.Text(4, 53, 17) + "|" + g.Text(5, 53, 17);
}

inline std::string ProgramName(Program program) {
  return program == Program::kDemo ? "cat940demo" : "cat940";
}

}  // namespace cat940::testing
