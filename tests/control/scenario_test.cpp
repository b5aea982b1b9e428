// SPDX-License-Identifier: GPL-3.0-or-later
// The whole panel of cat940 in virtual time against the virtual TS-940S, over the serial link and
// the port double: each scenario is the rig's starting state, the keys with their times, what
// happens to the line, and the screen and traffic expected.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "control/error_recovery.h"
#include "control/program.h"
#include "link/formats.h"
#include "link/serial/serial_link.h"
#include "panel/failures.h"
#include "platform/break_request.h"
#include "platform/keyboard.h"
#include "support/scripted_keyboard.h"
#include "support/virtual_serial_port.h"
#include "virtual_ts940/virtual_ts940.h"

namespace cat940::testing {
namespace {

// Runs the panel from its title screen in virtual time, one row of kScenarios per test.
// ScenarioRig joins the clock, the virtual rig, the port, the link and the panel. ScriptedKeyboard
// types the keys, and TimedPresenter uses the panel's own screen updates as the moments to disturb
// the rig or the line and to note when a text first appears. ScenarioTest loads a row into a fresh
// rig, runs it, then compares the exit status, the screen, the appearance times and, through the
// row's own check, traffic and rig state.
constexpr int kStillRunning = -1;

// Declared ahead because Action takes a ScenarioRig, while ScenarioRig holds a TimedPresenter,
// which stores Actions.
struct ScenarioRig;
using Action = std::function<void(ScenarioRig&)>;

// Runs timed actions at the first screen update from their time on: the panel updates the
// screen before every key poll and every pause count.
class TimedPresenter final : public Presenter {
 public:
  explicit TimedPresenter(ScenarioRig& rig) : rig_(rig) {}
  void Present(const CellGrid&) override;
  // A time already past is allowed; the action then runs as soon as Present next looks through the
  // list. An action may itself call this.
  void At(std::int64_t at_ms, Action action) { actions_.push_back({at_ms, std::move(action)}); }
  // Runs at every screen update.
  Action every;

 private:
  struct Timed {
    std::int64_t at_ms;
    Action action;
  };
  ScenarioRig& rig_;
  std::vector<Timed> actions_;
};

struct ScenarioRig {
  ScenarioRig() {
    // The break request is kept outside the rig, so one left by an earlier test would reach this
    // panel.
    ClearBreakRequest();
    link.on_line_error = HandleLineError;
    p.device_name = port.Name();
  }
  // Gives the program's exit status if it ends by itself. ScriptEnded, which stops the run at the
  // scenario's end time, becomes kStillRunning, a value apart from the statuses 0 and 1 that the
  // scenarios expect.
  int Run() {
    try {
      return RunPanel(p);
    } catch (const ScriptEnded&) {
      return kStillRunning;
    }
  }
  std::string Text(int row, int column, std::size_t length) const {
    return p.screen.Text(row, column, static_cast<int>(length));
  }

  // The order of the members matters: the port is built on the clock and the rig, the link on the
  // port, and the panel on the link and the platform parts. Members are built from the top down
  // and destroyed from the bottom up.
  VirtualClock clock;
  VirtualTs940 rig;
  VirtualSerialPort port{clock, rig};
  ScriptedKeyboard keyboard{clock};
  // Gets the rig while it is still being built, so its constructor may do no more than keep the
  // reference.
  TimedPresenter presenter{*this};
  CountingBell bell;
  SerialLink link{port};
  Panel p{Program::kLive, Platform{keyboard, clock, presenter, bell}, link};
  // When a text was first seen on the screen, by the watches of a scenario.
  std::vector<std::optional<std::int64_t>> first_seen;
};

void TimedPresenter::Present(const CellGrid&) {
  // Comes before the actions, so a watch sees the screen as the panel drew it, not as an action
  // leaves it.
  if (every) every(rig_);
  // Due actions run in the order they were added, not by time. The size is read again in each
  // round, so an action added by a running one is looked at in this same update.
  for (std::size_t i = 0; i < actions_.size();) {
    if (actions_[i].at_ms <= rig_.clock.NowMs()) {
      // Moved out and erased before it runs: OnceShown calls At from inside its action, and
      // growing the vector would invalidate a reference into it. After the erase, index i already
      // holds the next entry, so it is not advanced.
      Action action = std::move(actions_[i].action);
      actions_.erase(actions_.begin() + static_cast<std::ptrdiff_t>(i));
      action(rig_);
    } else {
      ++i;
    }
  }
}

// A stretch of text from one position, not a single cell. The colour is compared at its first
// column and counts 16 more for a blinking text. The name hides cat940::Cell, which the test
// therefore qualifies.
struct Cell {
  int row;
  int column;
  std::string text;
  int colour = -1;  // -1: any
};

// A text whose first appearance must fall within a time window.
struct Watch {
  Cell cell;
  std::int64_t from_ms;
  std::int64_t until_ms;
};

struct Scenario {
  const char* name;
  std::string front_panel;  // the rig's state before the program starts, as front-panel actions
  // Keys carry the time at which they are typed, events the time from which they may run; both
  // count from the start of the virtual clock.
  std::vector<std::pair<std::int64_t, std::string>> keys;
  std::vector<std::pair<std::int64_t, Action>> events;
  std::int64_t end_ms;
  // 0 after quitting, 1 after ESC at the prompt or an unrecoverable error, kStillRunning if the
  // end time comes first.
  int exit_status;
  std::vector<Cell> screen = {};
  std::vector<Watch> watches = {};
  std::function<void(const ScenarioRig&)> more = nullptr;
};

const std::string kTimeout = "An error #24 (DIVICE TIMEOUT) has been encountered.";
const std::string kPrompt =
    "                   HIT ANY KEY TO RESUME  (ESC TO ABORT)                      ";
const std::string kUnrecoverable = "An unrecoverable error has been encountered.";
const std::string kLockMessage = "Selected keys will be locked out at this time!";
const std::string kTitleKey = "x";

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Something that happens once a text is on the screen, in the middle of whatever showed it.
Action OnceShown(int row, int column, std::string text, Action then) {
  // Copies its arguments, since the returned action outlives this call.
  return [=](ScenarioRig& r) {
    if (r.Text(row, column, text.size()) == text) {
      then(r);
    } else {
      // Tries again from the next millisecond on. With the current time it would be due at once,
      // and Present, which also visits entries added while it runs, would never finish.
      r.presenter.At(r.clock.NowMs() + 1, OnceShown(row, column, text, then));
    }
  };
}

using TimedKeys = std::vector<std::pair<std::int64_t, std::string>>;

// Keys typed at their offsets from the moment more than `queries` status queries have gone out.
Action TypeOnceQueried(int queries, TimedKeys keys) {
  return [=](ScenarioRig& r) {
    if (Count(r.port.sent(), std::string(kStatusQuery)) > queries) {
      for (const auto& [after_ms, key] : keys) r.keyboard.TypeAt(r.clock.NowMs() + after_ms, key);
    } else {
      r.presenter.At(r.clock.NowMs() + 1, TypeOnceQueried(queries, keys));
    }
  };
}

// Keys typed at their offsets from the moment the next status query has gone out.
Action TypeAfterTheNextQuery(TimedKeys keys) {
  return [=](ScenarioRig& r) {
    TypeOnceQueried(Count(r.port.sent(), std::string(kStatusQuery)), keys)(r);
  };
}

// The keyboard repeating a held key every 30 ms, after the key at the title screen.
std::vector<std::pair<std::int64_t, std::string>> Held(std::string key, std::int64_t from_ms,
                                                       std::int64_t until_ms) {
  std::vector<std::pair<std::int64_t, std::string>> keys = {{10, kTitleKey}};
  // The last time is included: from 2000 to 2600 the key comes 21 times.
  for (std::int64_t t = from_ms; t <= until_ms; t += 30) keys.push_back({t, key});
  return keys;
}

// The main frequency field for a frequency in hertz from 10 MHz up.
std::string ShownFrequency(long long hz) {
  // 14'191'020 gives 14, then 191, then 02: the last group counts tens of hertz. The single blank
  // in front fills the ten columns just for two-digit megahertz.
  return " " + std::to_string(hz / 1'000'000) + "." + ZeroPadded((hz / 1000) % 1000, 3) + "." +
         ZeroPadded((hz / 10) % 100, 2);
}

const std::string kAdvice = "Please ensure equipment is powered up before re-run.";

const Scenario kScenarios[] = {
    {"StartUpShowsTheRig", "", {{10, kTitleKey}}, {}, 3000, kStillRunning,
     {{5, 27, " 14.200.00", 13}, {8, 23, "USB"}, {4, 25, " VFO-A      "}, {4, 37, "1"},
      {4, 42, "0"}, {4, 53, "V-B  7.050.00 LS"}, {5, 53, "V-A 14.200.00 US"}, {19, 39, "B"},
      {11, 7, "RCV"}, {5, 45, " 0.000"}},
     {},
     [](const ScenarioRig& r) {
       // VFO B is selected and read before VFO A, so the rig is left on A with both known for the
       // box. Just the beginning of the traffic is compared, because polls follow.
       const std::string sync = "SC0;LK0;LO;\rHD0;MS0;\rFN1;\rIF;\rFN0;\rIF;\rLK;HD;MS;IF;\r";
       EXPECT_EQ(r.port.sent().substr(0, sync.size()), sync);
     }},
    {"SynchronisationLeavesAPlainStateOnVfoA", "FN1;LK1;SC1;", {{10, kTitleKey}}, {}, 3000,
     kStillRunning,
     {{5, 27, " 14.200.00"}, {4, 25, " VFO-A      "}, {4, 17, "      "}, {7, 50, "    "},
      {4, 53, "V-B"}, {5, 53, "V-A 14.200.00 US"}},
     {},
     [](const ScenarioRig& r) {
       // The front panel had set VFO B, the lock and a program scan; the synchronisation must have
       // undone all three in the rig itself, not just on the screen.
       EXPECT_EQ(r.rig.state().function, Function::kVfoA);
       EXPECT_FALSE(r.rig.state().lock);
       EXPECT_FALSE(r.rig.state().program_scan);
     }},
    {"TheDisplayFollowsTheDial", "", {{10, kTitleKey}},
     {{2000, [](ScenarioRig& r) { r.rig.FrontPanel("FA00014210000;"); }}}, 3000, kStillRunning,
     {{5, 27, " 14.210.00", 13}, {5, 53, "V-A 14.210.00 US"}}},
    {"FlagsFollowOnePassAfterTheFrequency", "", {{10, kTitleKey}},
     {{2000, [](ScenarioRig& r) { r.rig.FrontPanel("FA00014250000;LK1;TX;"); }}}, 3000,
     kStillRunning,
     {{5, 27, " 14.250.00"}, {4, 17, "F.LOCK", 15}, {7, 7, "SEND", 15}, {15, 15, kLockMessage, 13}}},
    {"LockMessageStaysWhenTransmitEndsWithTheLockOn", "", {{10, kTitleKey}},
     {{1500, [](ScenarioRig& r) { r.rig.FrontPanel("LK1;TX;"); }},
      {2000, [](ScenarioRig& r) { r.rig.FrontPanel("RX;"); }}},
     3000, kStillRunning,
     {{15, 15, kLockMessage}, {11, 7, "RCV"}}},
    {"InterfaceOffAtStart", "", {{10, kTitleKey}},
     {{0, [](ScenarioRig& r) { r.rig.SwitchOff(); }}}, 5000, kStillRunning,
     {{15, 16, kTimeout}, {25, 1, kPrompt, 0}},
     {{{15, 16, kTimeout}, 1010, 1100}},
     [](const ScenarioRig& r) { EXPECT_FALSE(r.port.IsOpen()); }},
    {"ResumeAfterSwitchingOnRedrawsAndSynchronises", "", {{10, kTitleKey}, {3000, "y"}},
     {{0, [](ScenarioRig& r) { r.rig.SwitchOff(); }},
      {2000, [](ScenarioRig& r) { r.rig.SwitchOn(); }}},
     5000, kStillRunning,
     {{15, 16, std::string(kTimeout.size(), ' ')}, {25, 1, std::string(78, ' ')},
      {1, 22, "Kenwood TS940S Controller"}, {5, 27, " 14.200.00"}, {5, 53, "V-A 14.200.00 US"}},
     {},
     [](const ScenarioRig& r) {
       EXPECT_EQ(r.port.open_count(), 2);
       // With the rig off, the first start gave up before sending this, so the one copy comes from
       // the resumed start.
       EXPECT_EQ(Count(r.port.sent(), "SC0;LK0;LO;\r"), 1);
     }},
    {"EscAtThePromptEnds", "", {{10, kTitleKey}, {3000, "\x1b"}},
     {{0, [](ScenarioRig& r) { r.rig.SwitchOff(); }}}, 5000, 1,
     {{1, 1, std::string(80, ' ')}, {15, 1, std::string(80, ' ')}, {25, 1, std::string(80, ' ')}}},
    {"TheRestartRedrawsAnUnchangedFrequency", "", {{10, kTitleKey}, {4000, "y"}},
     {{2000, [](ScenarioRig& r) { r.port.SetModemLinesOffUntil(3500); }}}, 6000, kStillRunning,
     {{5, 27, " 14.200.00", 13}, {5, 53, "V-A 14.200.00 US"}},
     {{{15, 16, kTimeout}, 3000, 3100}},
     [](const ScenarioRig& r) { EXPECT_EQ(r.port.open_count(), 2); }},
    {"AFramingErrorDuringPollingLeavesTheScreenUnchanged", "", {{10, kTitleKey}},
     {{2000, [](ScenarioRig& r) { r.port.InjectLineFault(LineFault::kFraming); }}}, 3000,
     kStillRunning,
     {{5, 27, " 14.200.00"}, {8, 23, "USB"}, {15, 1, std::string(80, ' ')},
      {25, 1, std::string(80, ' ')}, {5, 53, "V-A 14.200.00 US"}, {4, 53, "V-B  7.050.00 LS"}},
     {},
     [](const ScenarioRig& r) { EXPECT_EQ(r.port.open_count(), 1); }},
    {"OverflowEndsUnrecoverably", "", {{10, kTitleKey}},
     {{2000, [](ScenarioRig& r) { r.port.Flood(300); }}}, 5000, 1,
     {{15, 20, kUnrecoverable}, {16, 29, "Please re-run the program."}},
     {},
     [](const ScenarioRig& r) {
       EXPECT_FALSE(r.port.IsOpen());
       EXPECT_EQ(r.p.closing_messages.size(), 2u);
     }},
    {"AVanishedDeviceIsATimeoutAndResumesWhenItIsBack", "",
     {{10, kTitleKey}, {4000, "y"}, {7000, "y"}},
     {{2000, [](ScenarioRig& r) { r.port.Vanish(); }},
      {5000, [](ScenarioRig& r) {
         // Resumed while still missing: the same message again.
         EXPECT_EQ(r.Text(15, 16, kTimeout.size()), kTimeout);
         EXPECT_EQ(r.Text(25, 1, 78), kPrompt);
         // The device comes back between the two keys at the prompt: the one at 4000 fails, the
         // one at 7000 resumes.
         r.port.Reappear();
       }}},
     9000, kStillRunning, {{5, 27, " 14.200.00"}, {15, 16, std::string(kTimeout.size(), ' ')}}},
    {"KeysTypedWhileHeldAreDropped", "", {{10, kTitleKey}, {100, "Q"}}, {}, 3000, kStillRunning,
     {{5, 27, " 14.200.00"}},
     {},
     [](const ScenarioRig& r) { EXPECT_EQ(Count(r.port.sent(), "LO;\r"), 1); }},
    {"FrequencyAndModeReachTheRigAsOneCommand", "",
     {{10, kTitleKey}, {2000, "F"}, {2100, "a"}, {2200, "7"}, {2300, "."}, {2400, "1"},
      {2500, "\r"}, {2600, "3"}},
     {}, 4000, kStillRunning,
     {{5, 27, "  7.100.00", 13}, {9, 23, "CW"}, {8, 23, "   "}, {5, 53, "V-A  7.100.00 CW"},
      {4, 53, "V-B  7.050.00 LS"}, {14, 1, std::string(80, ' ')}, {16, 1, std::string(80, ' ')}},
     {},
     [](const ScenarioRig& r) {
       // The frequency waits for the mode key, 3 for CW, and both go out together; a separate FA
       // command would make this count 0.
       EXPECT_EQ(Count(r.port.sent(), "FA00007100000;MD3;\r"), 1);
       EXPECT_EQ(r.rig.state().vfo_a.freq_hz, 7'100'000);
       EXPECT_EQ(r.rig.state().vfo_a.mode, 3);
       EXPECT_EQ(r.rig.state().vfo_b.freq_hz, 7'050'000);
       EXPECT_EQ(r.rig.commands_refused(), 0);
     }},
    {"TheOtherVfoTakesItsFrequencyAndVSelectsIt", "",
     {{10, kTitleKey}, {2000, "f"}, {2100, "B"}, {2200, "2"}, {2300, "1"}, {2400, "\r"},
      {3000, "v"}},
     {}, 4000, kStillRunning,
     {{5, 27, " 21.000.00", 13}, {4, 25, " VFO-B      "}, {19, 39, "A", 7},
      {5, 53, "V-B 21.000.00 LS"}, {4, 53, "V-A 14.200.00 US"}},
     {},
     [](const ScenarioRig& r) {
       EXPECT_EQ(Count(r.port.sent(), "FB00021000000;\r"), 1);
       EXPECT_EQ(Count(r.port.sent(), "FN1;\r"), 2);  // start-up's, and the V key's
       EXPECT_EQ(r.rig.state().function, Function::kVfoB);
       EXPECT_EQ(r.rig.state().vfo_b.freq_hz, 21'000'000);
       EXPECT_EQ(r.rig.state().vfo_a.freq_hz, 14'200'000);
     }},
    {"ArrowKeysStepTheRigAndTheDisplayFollows", "",
     {{10, kTitleKey}, {2000, ExtendedKey(77)}, {2600, ExtendedKey(77)}, {3200, ExtendedKey(116)},
      {3800, "-"}},
     {}, 5000, kStillRunning,
     {{5, 27, " 14.191.02", 13}, {5, 53, "V-A 14.191.02 US"}, {19, 68, "INC.FREQUENCY", 7},
      {12, 50, "       "}},
     {},
     [](const ScenarioRig& r) { EXPECT_EQ(r.rig.state().vfo_a.freq_hz, 14'191'020); }},
    {"AHeldPlusStepsTheRigAtTheRepeatRate", "", Held("+", 2000, 2600), {}, 4000, kStillRunning,
     {},
     {},
     [](const ScenarioRig& r) {
       // Every repeat that fell into a window made a step, each reached the rig, and the panel
       // shows where the rig ended up.
       const long long hz = r.rig.state().vfo_a.freq_hz;
       const int steps = static_cast<int>((hz - 14'200'000) / 10'000);
       EXPECT_GE(steps, 5);
       EXPECT_EQ(Count(r.port.sent(), "FA"), steps);
       EXPECT_EQ(r.Text(5, 27, 10), ShownFrequency(hz));
     }},
    {"WithTheLockTheFrequencyKeysAreRefusedAndUpStillSteps", "",
     {{10, kTitleKey}, {2000, "L"}, {2500, ExtendedKey(77)}, {2700, "+"}, {3000, ExtendedKey(72)},
      {3500, ExtendedKey(72)}},
     {}, 5000, kStillRunning,
     {{5, 27, " 14.200.00"}, {4, 17, "F.LOCK", 15}, {5, 45, " 0.020"},
      {15, 15, kLockMessage, 13}},
     {},
     [](const ScenarioRig& r) {
       EXPECT_TRUE(r.rig.state().lock);
       EXPECT_EQ(r.rig.state().offset_hz, 20);
       EXPECT_EQ(Count(r.port.sent(), "FA"), 0);
     }},
    {"TheTunerStartsTheRigsTunerAndEndsInReceive", "", {{10, kTitleKey}, {2000, "A"}}, {}, 7000,
     kStillRunning,
     {{11, 7, "RCV"}, {7, 7, "    "}, {7, 26, "      "}, {14, 1, std::string(80, ' ')},
      {5, 53, "V-A 14.200.00 US"}, {4, 53, "V-B  7.050.00 LS"}},
     {{{16, 30, "USE \"A\" TO TERMINATE!"}, 2000, 2300}},
     [](const ScenarioRig& r) {
       EXPECT_EQ(r.rig.state().tuner_starts, 1);
       EXPECT_FALSE(r.rig.state().transmit);
       EXPECT_FALSE(r.p.TunerActive);
     }},
    // A failure while a highlight holds colour 15 still shows its messages in white: the device
    // vanishes in a stepping window, or the interface goes off before the tuner keys the rig.
    {"AFailureInASteppingWindowIsShownInWhite", "", {{10, kTitleKey}, {2000, "+"}},
     {{2000, OnceShown(12, 55, "UP", [](ScenarioRig& r) { r.port.Vanish(); })}}, 5000,
     kStillRunning,
     {{15, 16, kTimeout, 7}, {16, 16, kAdvice, 7}, {25, 1, kPrompt, 0}, {12, 55, "UP", 15}}},
    {"AFailureInTheTunerSequenceIsShownInWhite", "", {{10, kTitleKey}, {2000, "A"}},
     {{2000, OnceShown(7, 26, "Tune", [](ScenarioRig& r) { r.port.SetModemLinesOffUntil(60'000); })}},
     5000, kStillRunning,
     {{15, 16, kTimeout, 7}, {16, 16, kAdvice, 7}, {25, 1, kPrompt, 0}, {7, 26, "Tune", 15}}},
    {"QuitSendsLoClosesAndClears", "TX;", {{10, kTitleKey}, {2000, "q"}}, {}, 3000, 0,
     {{1, 1, std::string(80, ' ')}, {5, 1, std::string(80, ' ')}, {23, 1, std::string(80, ' ')}},
     {},
     [](const ScenarioRig& r) {
       const std::string& sent = r.port.sent();
       EXPECT_EQ(sent.substr(sent.size() - 4), "LO;\r");
       EXPECT_FALSE(r.port.IsOpen());
       EXPECT_TRUE(r.rig.state().transmit);  // keyed at the rig, not by the panel: left alone
     }},
    {"ProgramScanRunsBetweenTheBanksChannels9And0", "",
     {{10, kTitleKey}, {2000, ExtendedKey(64)}, {2500, ExtendedKey(66)}, {3000, ExtendedKey(64)}},
     {{2450, [](ScenarioRig& r) {
        EXPECT_TRUE(r.rig.state().program_scan);
        EXPECT_EQ(r.Text(7, 50, 4), "Pg.S");
        EXPECT_EQ(r.Text(14, 20, 44), "Only F6 or F8 will be accepted at this time.");
      }},
      {2900, [](ScenarioRig& r) {
        EXPECT_TRUE(r.rig.state().hold);
        EXPECT_EQ(r.Text(7, 55, 4), "Hold");
      }}},
     4000, kStillRunning,
     {{7, 50, std::string(10, ' ')}, {8, 23, "USB"}, {9, 23, "  "}, {14, 1, std::string(80, ' ')},
      {16, 1, std::string(80, ' ')}, {21, 21, "PG. SCAN", 7}},
     // Two memory records at 4800 baud after the pass in progress: a quarter of a second or so.
     {{{16, 17, "Scanning between 14.000.00 Mhz and 14.350.00 Mhz.", 13}, 2000, 2450},
      {{5, 56, " 14.000.00 CW"}, 2000, 2450}},
     [](const ScenarioRig& r) {
       const std::string& sent = r.port.sent();
       const std::size_t reads = sent.find("MR0109;\rMR0100;\rSC1;\r");
       ASSERT_NE(reads, std::string::npos);
       EXPECT_NE(sent.find("HD1;\r", reads), std::string::npos);
       EXPECT_NE(sent.find("SC0;\r", reads), std::string::npos);
       EXPECT_FALSE(r.rig.state().program_scan);
       EXPECT_FALSE(r.rig.state().hold);
     }},
    {"MemoryScanWithSplitOnClearsSplitWithoutACommand", "SP1;",
     {{10, kTitleKey}, {2000, ExtendedKey(65)}, {3500, ExtendedKey(65)}},
     {{1900, [](ScenarioRig& r) { EXPECT_EQ(r.Text(7, 34, 5), "Split"); }},
      {3400, [](ScenarioRig& r) {
        EXPECT_TRUE(r.rig.state().memory_scan);
        EXPECT_FALSE(r.rig.state().split);
        EXPECT_EQ(r.Text(7, 46, 3), "M/S");
        EXPECT_EQ(r.Text(7, 34, 6), std::string(6, ' '));
        EXPECT_EQ(r.Text(4, 25, 12), "MEMORY BANK ");
      }}},
     4500, kStillRunning,
     {{7, 46, "   "}, {15, 15, std::string(44, ' ')}, {4, 25, " VFO-A      "}},
     {{{15, 15, "Only F7 or F8 will be accepted at this time!", 13}, 2000, 2100}},
     [](const ScenarioRig& r) {
       EXPECT_EQ(Count(r.port.sent(), "MS1;\r"), 1);
       EXPECT_EQ(Count(r.port.sent(), "MS0;\r"), 2);  // the synchronisation's and F7's
       EXPECT_EQ(Count(r.port.sent(), "SP"), 0);
       EXPECT_FALSE(r.rig.state().memory_scan);
     }},
    // A distant line or a USB adapter: every answer of the rig in pieces of 12 characters with
    // 60 ms between them. The records and the replies are each taken once whole: the box is
    // right from the start, and no query is asked again while its reply is arriving.
    {"RepliesInPiecesAreTakenWhole", "", {{10, kTitleKey}},
     {{0, [](ScenarioRig& r) { r.port.SendAnswersInPieces(12, 60); }},
      {2000, [](ScenarioRig& r) { r.rig.FrontPanel("FA00014210000;"); }}},
     8000, kStillRunning,
     {{5, 27, " 14.210.00", 13}, {4, 53, "V-B  7.050.00 LS"}, {5, 53, "V-A 14.210.00 US"},
      {14, 1, std::string(80, ' ')}},
     {},
     [](const ScenarioRig& r) {
       const int queries = Count(r.port.sent(), std::string(kStatusQuery));
       const int replies = Count(r.port.received(), "LK0;HD0;MS0;IF");
       EXPECT_LE(queries - replies, 1);
       // One poll: the query, the rig's delay and the reply's 50 characters with four gaps.
       EXPECT_GE(replies, 7000 / (30 + 4 + 115 + 4 * 60) - 1);
     }},
    {"StartUpOnALateRigShowsBothVfos", "", {{10, kTitleKey}},
     {{0, [](ScenarioRig& r) { r.port.SetAnswerDelayMs(400); }}}, 4000, kStillRunning,
     {{4, 53, "V-B  7.050.00 LS"}, {5, 53, "V-A 14.200.00 US"}, {5, 27, " 14.200.00"}}},
    // The program scan's two memory records in pieces: each is taken once whole.
    {"ProgramScanReadsRecordsInPieces", "", {{10, kTitleKey}, {3000, ExtendedKey(64)}},
     {{2000, [](ScenarioRig& r) { r.port.SendAnswersInPieces(8, 60); }}}, 5000, kStillRunning,
     {{16, 17, "Scanning between 14.000.00 Mhz and 14.350.00 Mhz.", 13}, {7, 50, "Pg.S"}},
     {},
     [](const ScenarioRig& r) { EXPECT_TRUE(r.rig.state().program_scan); }},
    // A frequency typed while the rig is switched off (behind a device without modem lines, so
    // only silent) never reached it: once the rig answers again, the screen shows what the rig
    // holds, not what was typed.
    {"WhenTheRigAnswersAgainTheScreenShowsWhatItHolds", "",
     {{10, kTitleKey}, {5000, "f"}, {5100, "a"}, {5200, "7"}, {5300, "."}, {5400, "0"},
      {5500, "7"}, {5600, "4"}, {5700, "\r"}, {5800, "2"}},
     {{0, [](ScenarioRig& r) { r.port.WithoutModemLines(); }},
      {2000, [](ScenarioRig& r) { r.rig.SwitchOff(); }},
      {6500, [](ScenarioRig& r) {
        EXPECT_EQ(r.Text(5, 53, 13), "V-A  7.074.00");  // as the F key drew it
        r.rig.SwitchOn();
      }}},
     9000, kStillRunning,
     {{5, 27, " 14.200.00", 13}, {5, 53, "V-A 14.200.00 US"}, {4, 53, "V-B  7.050.00 LS"}},
     {},
     [](const ScenarioRig& r) { EXPECT_EQ(r.rig.state().vfo_a.freq_hz, 14'200'000); }},
    // The rig answers only after the synchronisation: the box does not show what it does not
    // know, the VFO not in use is asked for once the rig answers, and the memory scan's end
    // never puts VFO A's values on VFO B's line.
    {"ARecordMissedAtStartUpIsAskedForAgain", "", {{10, kTitleKey}, {9000, ExtendedKey(65)},
                                                   {11000, ExtendedKey(65)}},
     {{0, [](ScenarioRig& r) { r.port.SetAnswering(false); }},
      {3500, [](ScenarioRig& r) {
        EXPECT_EQ(r.Text(4, 53, 16), "V-B             ");
        EXPECT_EQ(r.Text(5, 53, 16), "V-A             ");
        r.port.SetAnswering(true);
      }},
      {8500, [](ScenarioRig& r) {
        EXPECT_EQ(r.Text(4, 53, 16), "V-B  7.050.00 LS");
        EXPECT_EQ(r.Text(5, 53, 16), "V-A 14.200.00 US");
      }}},
     13000, kStillRunning,
     {{4, 53, "V-B  7.050.00 LS"}, {5, 53, "V-A 14.200.00 US"}, {4, 25, " VFO-A      "}},
     {},
     [](const ScenarioRig& r) {
       EXPECT_EQ(r.rig.state().function, Function::kVfoA);
       EXPECT_FALSE(r.rig.state().memory_scan);
     }},
    // A fast typist: "+" just as a status query has gone out (so that the main loop reads it only
    // once the reply is in), and "x" soon after, while the step's command goes out or in the
    // window's first pause: XIT is switched on all the same.
    {"AKeyTwentyMillisecondsAfterAStepIsHandled", "", {{10, kTitleKey}},
     {{2000, TypeAfterTheNextQuery({{0, "+"}, {20, "x"}})}}, 3500, kStillRunning,
     {{4, 48, "XIT", 15}},
     {},
     [](const ScenarioRig& r) {
       EXPECT_TRUE(r.rig.state().xit);
       EXPECT_EQ(r.rig.state().vfo_a.freq_hz, 14'210'000);
     }},
    {"AKeyFiftyMillisecondsAfterAStepIsHandled", "", {{10, kTitleKey}},
     {{2000, TypeAfterTheNextQuery({{0, "+"}, {50, "x"}})}}, 3500, kStillRunning,
     {{4, 48, "XIT", 15}},
     {},
     [](const ScenarioRig& r) { EXPECT_TRUE(r.rig.state().xit); }},
    // Two keys 50 ms apart, the first just as a query has gone out: the second was typed
    // before the first one's handler began, and is handled after it.
    {"AKeyFiftyMillisecondsAfterVIsHandled", "", {{10, kTitleKey}},
     {{2000, TypeAfterTheNextQuery({{0, "v"}, {50, ExtendedKey(67)}, {500, "c"}, {600, "3"},
                                    {700, "6"}})}},
     4000, kStillRunning, {{4, 25, " VFO-B      "}}, {},
     [](const ScenarioRig& r) {
       EXPECT_EQ(r.rig.state().function, Function::kVfoB);
       EXPECT_EQ(r.rig.state().memory(3, 6).freq_hz, 7'050'000);
       EXPECT_EQ(r.rig.state().memory(3, 6).mode, 1);
     }},
    {"AKeyFiftyMillisecondsAfterF1IsHandled", "", {{10, kTitleKey}},
     {{2000, TypeAfterTheNextQuery({{0, ExtendedKey(59)}, {50, "v"}, {600, "b"}})}},
     4500, kStillRunning, {}, {},
     [](const ScenarioRig& r) {
       EXPECT_EQ(r.rig.state().function, Function::kVfoB);
       EXPECT_EQ(r.rig.state().vfo_b.freq_hz, 14'350'000);
       EXPECT_EQ(r.rig.state().vfo_b.mode, 2);
     }},
    // A step, then the memory write with its answers in one burst: every key of the burst
    // reaches the dialogue, which writes the stepped frequency.
    {"TheMemoryWritesBurstAfterAStepReachesItsDialogue", "", {{10, kTitleKey}},
     {{2000, TypeAfterTheNextQuery({{0, "+"}, {20, ExtendedKey(67)}, {70, "c"}, {120, "3"},
                                    {170, "6"}})}},
     4000, kStillRunning, {{16, 1, std::string(80, ' ')}}, {},
     [](const ScenarioRig& r) {
       EXPECT_EQ(r.rig.state().memory(3, 6).freq_hz, 14'210'000);
       EXPECT_EQ(r.rig.state().memory(3, 6).mode, 2);
       EXPECT_EQ(r.bell.beeps, 0);
     }},
    // A late rig: each step's reply comes after the next step key, so every step goes on from
    // the frequency the last one sent.
    {"StepsOnALateRigGoOnFromTheLastStep", "",
     {{10, kTitleKey}, {3000, "+"}, {3550, "+"}, {4100, "+"}, {4650, "+"}},
     {{0, [](ScenarioRig& r) { r.port.SetAnswerDelayMs(400); }}}, 7000, kStillRunning,
     {{5, 27, " 14.240.00", 13}}, {},
     [](const ScenarioRig& r) { EXPECT_EQ(r.rig.state().vfo_a.freq_hz, 14'240'000); }},
    // The rig tuned at its own front panel just before F9 C, on a late rig: the channel takes
    // the frequency of a reply asked for after C, not the one the rig has left.
    {"TheMemoryWriteTakesWhatALateRigWasTunedToJustBefore", "",
     {{10, kTitleKey}, {3000, ExtendedKey(67)}, {3050, "c"}, {3100, "3"}, {3150, "6"}},
     {{0, [](ScenarioRig& r) { r.port.SetAnswerDelayMs(400); }},
      {2980, [](ScenarioRig& r) { r.rig.FrontPanel("FA00014123450;"); }}},
     6000, kStillRunning, {}, {},
     [](const ScenarioRig& r) {
       EXPECT_EQ(r.rig.state().memory(3, 6).freq_hz, 14'123'450);
       EXPECT_EQ(r.bell.beeps, 0);
     }},
    // V's copy takes the channel the rig holds once the VFO is chosen: here the rig's front
    // panel selected another channel between V and B.
    {"TheCopyToAVfoTakesTheChannelALateRigHoldsAfterTheVfoKey", "",
     {{10, kTitleKey}, {2000, ExtendedKey(59)}, {4000, "v"}, {4100, "b"}},
     {{0, [](ScenarioRig& r) { r.port.SetAnswerDelayMs(400); }},
      {4050, [](ScenarioRig& r) { r.rig.FrontPanel("MC102;"); }}},
     7000, kStillRunning, {}, {},
     [](const ScenarioRig& r) {
       EXPECT_EQ(r.rig.state().function, Function::kVfoB);
       EXPECT_EQ(r.rig.state().vfo_b.freq_hz, 3'762'500);
       EXPECT_EQ(r.rig.state().vfo_b.mode, 1);
       EXPECT_EQ(r.bell.beeps, 0);
     }},
    // Resumed twice while the device is still missing: the legend keeps its VFO letter at each
    // prompt and once the rig is back.
    {"TheLegendKeepsItsVfoLetterThroughPromptsInARow", "",
     {{10, kTitleKey}, {4000, "y"}, {6000, "y"}, {9000, "y"}},
     {{2000, [](ScenarioRig& r) { r.port.Vanish(); }},
      {3500, [](ScenarioRig& r) { EXPECT_EQ(r.Text(19, 31, 9), "V - VFO-B"); }},
      {5500, [](ScenarioRig& r) {
         EXPECT_EQ(r.Text(25, 1, 78), kPrompt);
         EXPECT_EQ(r.Text(19, 31, 9), "V - VFO-B");
       }},
      {8000, [](ScenarioRig& r) {
         EXPECT_EQ(r.Text(25, 1, 78), kPrompt);
         EXPECT_EQ(r.Text(19, 31, 9), "V - VFO-B");
         r.port.Reappear();
       }}},
     11000, kStillRunning, {{5, 27, " 14.200.00"}, {19, 31, "V - VFO-B"}}},
    {"AKeyATenthOfASecondAfterAStepIsHandled", "", {{10, kTitleKey}},
     {{2000, TypeAfterTheNextQuery({{0, "+"}, {120, "x"}})}}, 3500, kStillRunning,
     {{4, 48, "XIT", 15}},
     {},
     [](const ScenarioRig& r) { EXPECT_TRUE(r.rig.state().xit); }},
};

void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

class ScenarioTest : public ::testing::TestWithParam<Scenario> {};

TEST_P(ScenarioTest, Runs) {
  const Scenario& s = GetParam();
  ScenarioRig r;
  if (!s.front_panel.empty()) r.rig.FrontPanel(s.front_panel);
  for (const auto& [at_ms, key] : s.keys) r.keyboard.TypeAt(at_ms, key);
  for (const auto& [at_ms, action] : s.events) r.presenter.At(at_ms, action);
  // Sized before the run, because the lambda below indexes it by the number of the watch.
  r.first_seen.assign(s.watches.size(), std::nullopt);
  r.presenter.every = [&s](ScenarioRig& rig) {
    for (std::size_t i = 0; i < s.watches.size(); ++i) {
      const Cell& c = s.watches[i].cell;
      // Notes the first sight only, so a text that goes and comes back keeps its earliest time.
      if (!rig.first_seen[i] && rig.Text(c.row, c.column, c.text.size()) == c.text) {
        rig.first_seen[i] = rig.clock.NowMs();
      }
    }
  };
  r.keyboard.EndScriptAt(s.end_ms);

  EXPECT_EQ(r.Run(), s.exit_status) << "ended at " << r.clock.NowMs();

  for (const Cell& c : s.screen) {
    EXPECT_EQ(r.Text(c.row, c.column, c.text.size()), c.text) << "at " << c.row << "," << c.column;
    if (c.colour >= 0) {
      const cat940::Cell& cell = r.p.screen.At(c.row, c.column);
      // Blink counts as 16, so a blinking text of colour 7 gives 23 and fails against an expected
      // 7.
      EXPECT_EQ(cell.foreground + (cell.blink ? 16 : 0), c.colour) << "at " << c.row << "," << c.column;
    }
  }
  for (std::size_t i = 0; i < s.watches.size(); ++i) {
    // Stops here if the text never appeared, since reading an empty optional below would be
    // undefined.
    ASSERT_TRUE(r.first_seen[i].has_value()) << s.watches[i].cell.text;
    EXPECT_GE(*r.first_seen[i], s.watches[i].from_ms);
    EXPECT_LE(*r.first_seen[i], s.watches[i].until_ms);
  }
  if (s.more) s.more(r);
}

INSTANTIATE_TEST_SUITE_P(Cat940, ScenarioTest, ::testing::ValuesIn(kScenarios),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cat940::testing
