// SPDX-License-Identifier: GPL-3.0-or-later
// Every way out of the panel leaves the rig receiving when the panel keyed it and has not
// released it since: "RX;" goes out before the port is closed (a port the error prompt closed is
// opened again for it), even on the break, and the panel says so as it ends; on a dead line it
// gives up after the link's limit and says that the rig may still be transmitting. A
// transmission keyed at the rig itself is left alone, also after one the panel keyed has ended
// there. In virtual time, cat940 against the virtual TS-940S and cat940demo on its simulated
// transceiver.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "control/error_recovery.h"
#include "control/program.h"
#include "demo/simulated_transceiver.h"
#include "link/formats.h"
#include "link/serial/serial_link.h"
#include "platform/break_request.h"
#include "platform/keyboard.h"
#include "support/scripted_keyboard.h"
#include "support/timed_presenter.h"
#include "support/virtual_serial_port.h"
#include "virtual_ts940/virtual_ts940.h"

namespace cat940::testing {
namespace {

constexpr int kBreakStatus = 130;
const std::string kReleased =
    "The rig was keyed from the panel: RX; went out to switch it back to receive.";
const std::vector<std::string> kNotReleased = {
    "The rig was keyed from the panel and RX; could not be sent: it may still be",
    "transmitting. Switch it back to receive at the rig.",
};
const std::vector<std::string> kNotConfirmed = {
    "The rig was keyed from the panel: RX; went out, but the rig did not confirm it:",
    "it may still be transmitting. Switch it back to receive at the rig.",
};
const std::string kReleasedAgain =
    "The rig answers again and is transmitting: RX; went out again to release it.";
const std::string kF10 = ExtendedKey(68);


// The panel of either program, run to its end as the program's main runs it: a break passes
// through RunPanel, and the caller closes the port after it.
struct WayOutRig {
  explicit WayOutRig(Program program)
      : p(program, Platform{keyboard, clock, presenter, bell},
          program == Program::kDemo ? static_cast<Transceiver&>(sim) : link) {
    ClearBreakRequest();
    link.on_line_error = HandleLineError;
    if (p.demo()) p.simulation = &sim;
    keyboard.TypeAt(10, "x");  // the title screen's key
  }
  ~WayOutRig() { ClearBreakRequest(); }

  int Run() {
    int status = 0;
    try {
      status = RunPanel(p);
    } catch (const ProgramBreak&) {
      status = kBreakStatus;
    }
    p.transceiver.Close();
    return status;
  }
  bool Transmitting() const {
    if (!p.demo()) return rig.state().transmit;
    return CharAt(sim.state().VfoState[SimulatedState::kVfoA], reply::kTransmit) == '1';
  }
  // How often a command went out on the line (cat940).
  int Sent(const std::string& command) const {
    const std::string& text = port.sent();
    int n = 0;
    for (std::size_t at = text.find(command); at != std::string::npos;
         at = text.find(command, at + 1)) {
      ++n;
    }
    return n;
  }

  VirtualClock clock;
  VirtualTs940 rig;
  VirtualSerialPort port{clock, rig};
  ScriptedKeyboard keyboard{clock};
  TimedPresenter presenter{clock};
  CountingBell bell;
  SerialLink link{port};
  SimulatedTransceiver sim;
  Panel p;
};

using Event = std::function<void(WayOutRig&)>;

struct WayOut {
  const char* name;
  Program program;
  std::vector<std::pair<std::int64_t, std::string>> keys;
  std::vector<std::pair<std::int64_t, Event>> events;
  int exit_status;
  // What the panel says as it ends of the transmission (nothing: it said nothing of it).
  std::vector<std::string> said;
  bool transmitting_after;
  int receive_commands;  // "RX;" on the line in the whole run (cat940)
  std::optional<std::int64_t> ends_by_ms = std::nullopt;
};

void PrintTo(const WayOut& w, std::ostream* os) { *os << w.name; }

void Break(WayOutRig&) { RequestBreak(); }
void RigKeysItself(WayOutRig& r) { r.rig.FrontPanel("TX;"); }
void RigReceivesItself(WayOutRig& r) { r.rig.FrontPanel("RX;"); }
void InterfaceStopsTakingCharacters(WayOutRig& r) { r.port.SetModemLines(false); }
void InterfaceTakesThemAgain(WayOutRig& r) { r.port.SetModemLines(true); }
// The rig's interface off behind a line without modem-status lines (ts940sim's `off`): it
// neither takes nor answers, and the line stays ready to send.
void RigFallsSilent(WayOutRig& r) {
  r.port.WithoutModemLines();
  r.rig.SwitchOff();
}
void RigAnswersAgain(WayOutRig& r) { r.rig.SwitchOn(); }

constexpr Program kLive = Program::kLive;
constexpr Program kDemo = Program::kDemo;
const std::vector<std::string> kReleasedSaid = {kReleased};

const WayOut kWaysOut[] = {
    {"StarThenQ", kLive, {{2000, "*"}, {3000, "Q"}}, {}, 0, kReleasedSaid, false, 1},
    {"F10ThenQ", kLive, {{2000, kF10}, {3000, "q"}}, {}, 0, kReleasedSaid, false, 1},
    // A break (or a failure) may cut a command off on the line: the release goes out twice.
    {"StarThenTheBreak", kLive, {{2000, "*"}}, {{3000, Break}}, kBreakStatus, kReleasedSaid, false, 2},
    {"TheBreakDuringTheTuner", kLive, {{2000, "A"}}, {{2500, Break}}, kBreakStatus, kReleasedSaid,
     false, 2},
    // The port is closed at the error prompt, and opened again for the release, which goes out
    // twice there: the failure may have left the rig the start of a command it cut off.
    {"StarThenEscAtTheErrorPrompt", kLive, {{2000, "*"}, {5000, "\x1b"}},
     {{2500, InterfaceStopsTakingCharacters}, {4500, InterfaceTakesThemAgain}}, 1, kReleasedSaid,
     false, 2},
    {"StarThenTheBreakAtTheErrorPrompt", kLive, {{2000, "*"}},
     {{2500, InterfaceStopsTakingCharacters}, {4500, InterfaceTakesThemAgain}, {5000, Break}},
     kBreakStatus, kReleasedSaid, false, 2},
    {"StarThenEscAfterACommandCutOff", kLive, {{2000, "*"}, {5000, "\x1b"}},
     {{2500, [](WayOutRig& r) {
        r.rig.Feed("LK;HD");  // what reached the rig of a query the failure cut off
        r.rig.TakeOutput();
        InterfaceStopsTakingCharacters(r);
      }},
      {4500, InterfaceTakesThemAgain}},
     1, kReleasedSaid, false, 2},
    {"StarThenTheUnrecoverableEnd", kLive, {{2000, "*"}},
     {{3000, [](WayOutRig& r) { r.port.Flood(300); }}}, 1,
     {"An unrecoverable error has been encountered.", "Please re-run the program.", kReleased},
     false, 2},
    // A dead line stops the release after the link's second without CTS, and the panel says so.
    {"EscAtThePromptOfADeadLine", kLive, {{2000, "*"}, {5000, "\x1b"}},
     {{2500, InterfaceStopsTakingCharacters}}, 1, kNotReleased, true, 0, 6100},
    {"TheBreakOnADeadLine", kLive, {{2000, "*"}},
     {{2500, [](WayOutRig& r) {
        InterfaceStopsTakingCharacters(r);
        Break(r);
      }}},
     kBreakStatus, kNotReleased, true, 0, 3600},
    // A release into a silent rig is no release: sent again when the rig answers transmitting,
    // and by every way out until the rig has reported receiving; without that report the panel
    // says it may still be transmitting. The key's "*" before the silence shows (3 s) or after.
    {"ReleasedIntoTheSilenceThenQ", kLive, {{2000, "*"}, {4000, "*"}, {6000, "Q"}},
     {{2500, RigFallsSilent}}, 0, kNotConfirmed, true, 2},
    {"ReleasedIntoTheSilenceThenTheBreak", kLive, {{2000, "*"}, {6000, "*"}},
     {{2500, RigFallsSilent}, {7000, Break}}, kBreakStatus, kNotConfirmed, true, 3},
    {"ReleasedIntoTheSilenceThenQOnceItAnswers", kLive, {{2000, "*"}, {6000, "*"}, {10000, "Q"}},
     {{2500, RigFallsSilent}, {8000, RigAnswersAgain}}, 0, {}, false, 2},
    {"ReleasedJustBeforeTheSilenceShowsThenQOnceItAnswers", kLive,
     {{2000, "*"}, {3000, "*"}, {10000, "Q"}}, {{2500, RigFallsSilent}, {8000, RigAnswersAgain}},
     0, {}, false, 2},
    {"ReleasedIntoTheSilenceQuitAsTheRigAnswersAgain", kLive, {{2000, "*"}, {6000, "*"}, {8000, "Q"}},
     {{2500, RigFallsSilent}, {7900, RigAnswersAgain}}, 0, kReleasedSaid, false, 2},
    // Nothing to release.
    {"KeyedAtTheRigIsLeftAlone", kLive, {{3000, "Q"}}, {{1500, RigKeysItself}}, 0, {}, true, 0},
    {"EndedAtTheRigThenKeyedThereIsLeftAlone", kLive, {{2000, "*"}, {4500, "Q"}},
     {{2500, RigReceivesItself}, {3500, RigKeysItself}}, 0, {}, true, 0},
    {"ReleasedByTheKeyIsNotReleasedAgain", kLive, {{2000, "*"}, {2500, "*"}, {3500, "Q"}}, {}, 0,
     {}, false, 1},
    {"TheTunerReleasesWhenItEnds", kLive, {{2000, "A"}, {7000, "Q"}}, {}, 0, {}, false, 1},
    // The demo, against its simulated rig.
    {"DemoStarThenQ", kDemo, {{2000, "*"}, {3000, "Q"}}, {}, 0, kReleasedSaid, false, 1},
    {"DemoStarThenTheBreak", kDemo, {{2000, "*"}}, {{3000, Break}}, kBreakStatus, kReleasedSaid,
     false, 1},
    {"DemoReleasedByTheKeyIsNotReleasedAgain", kDemo, {{2000, "*"}, {2500, "*"}, {3500, "Q"}}, {},
     0, {}, false, 1},
};

class LeavingReceiving : public ::testing::TestWithParam<WayOut> {};

TEST_P(LeavingReceiving, EndsTheTransmissionThePanelKeyed) {
  const WayOut& w = GetParam();
  WayOutRig r(w.program);
  for (const auto& [at_ms, key] : w.keys) r.keyboard.TypeAt(at_ms, key);
  for (const auto& [at_ms, event] : w.events) r.presenter.At(at_ms, [&r, event] { event(r); });
  r.keyboard.EndScriptAt(20'000);

  EXPECT_EQ(r.Run(), w.exit_status) << "ended at " << r.clock.NowMs();
  EXPECT_EQ(r.p.closing_messages, w.said);
  EXPECT_EQ(r.Transmitting(), w.transmitting_after);
  if (!r.p.demo()) {
    EXPECT_EQ(r.Sent("RX;\r"), w.receive_commands);
    const std::string& sent = r.port.sent();
    if (w.exit_status == 0) {
      // Receive first and the status query whose reply confirms it, then the controls given
      // back, then the port closed.
      const std::string ending =
          w.receive_commands > 0 && !w.said.empty() ? "RX;\r" + std::string(kStatusQuery) + "\rLO;\r" : "LO;\r";
      EXPECT_EQ(sent.substr(sent.size() - ending.size()), ending);
    }
  }
  if (w.ends_by_ms) {
    EXPECT_LE(r.clock.NowMs(), *w.ends_by_ms);
  }
}

// The release sent again says so on row 16, and the rig's report of it ends the transmission
// before any way out.
TEST(ReleaseAgain, TheRowSaysSoAndTheRigReportsReceiving) {
  WayOutRig r(kLive);
  r.keyboard.TypeAt(2000, "*");
  r.keyboard.TypeAt(6000, "*");
  r.presenter.At(2500, [&r] { RigFallsSilent(r); });
  r.presenter.At(8000, [&r] { RigAnswersAgain(r); });
  std::string row16_before, row16_after;
  bool keyed_before = false, keyed_after = true, transmitting_after = true;
  r.presenter.At(7900, [&] {
    row16_before = r.p.screen.RowText(16);
    keyed_before = r.p.rig.keyed_by_panel;
  });
  r.presenter.At(9500, [&] {
    row16_after = r.p.screen.RowText(16);
    keyed_after = r.p.rig.keyed_by_panel;
    transmitting_after = r.rig.state().transmit;
  });
  r.keyboard.TypeAt(10000, "Q");
  r.keyboard.EndScriptAt(20'000);
  EXPECT_EQ(r.Run(), 0);

  EXPECT_TRUE(keyed_before);  // "RX;" went into the silence: still the panel's to end
  EXPECT_EQ(row16_before.find(kReleasedAgain), std::string::npos);
  EXPECT_NE(row16_after.find(kReleasedAgain), std::string::npos) << row16_after;
  EXPECT_FALSE(keyed_after);
  EXPECT_FALSE(transmitting_after);
  EXPECT_EQ(r.Sent("RX;\r"), 2);
  EXPECT_TRUE(r.p.closing_messages.empty());
}

INSTANTIATE_TEST_SUITE_P(WaysOut, LeavingReceiving, ::testing::ValuesIn(kWaysOut),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cat940::testing
