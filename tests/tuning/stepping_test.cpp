// SPDX-License-Identifier: GPL-3.0-or-later
// Frequency and offset stepping: the command of each step key from the running value, the repeat
// window (a held key, "K" in a Left window, another key ending it for the main loop), the lock-outs, the step below
// 0 Hz, the highlights of both legends, and the demo's frequency and offset shown at once.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "control/error_recovery.h"
#include "demo/simulated_transceiver.h"
#include "link/formats.h"
#include "platform/keyboard.h"
#include "tuning/key_rig.h"
#include "tuning/keyed_panel.h"
#include "tuning/tuning_keys.h"

namespace cat940::testing {
namespace {

std::vector<std::string> KeysWaiting(const Panel& p) {
  return {p.keys_waiting.begin(), p.keys_waiting.end()};
}

const std::string kLeft = ExtendedKey(75), kRight = ExtendedKey(77), kCtrlLeft = ExtendedKey(115),
                  kCtrlRight = ExtendedKey(116), kUp = ExtendedKey(72), kDown = ExtendedKey(80);

// A key held down: the keyboard repeats it every 30 ms from 30 ms until release_ms.
void Hold(KeyRig& rig, const std::string& key, std::int64_t release_ms) {
  for (std::int64_t t = 30; t <= release_ms; t += 30) rig.keyboard.TypeAt(t, key);
}

struct StepCase {
  const char* name;
  int function;
  std::string freq_digits;
  std::string key;
  std::string command;
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class StepCommandTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepCommandTest, SendsOneStepFromTheLastReportedFrequency) {
  const StepCase& c = GetParam();
  KeyRig rig(Program::kLive);
  rig.p.FunctionCode = c.function;
  rig.p.FreqDigits = c.freq_digits;
  rig.Press(c.key);
  EXPECT_EQ(rig.Commands(), std::vector<std::string>{c.command});
}

INSTANTIATE_TEST_SUITE_P(
    Keys, StepCommandTest,
    ::testing::Values(
        StepCase{"VfoBLeft", 1, "0710000", kLeft, "FB00007099990;"},
        StepCase{"Plus", 0, "1425000", "+", "FA00014260000;"},
        StepCase{"Minus", 0, "1425000", "-", "FA00014240000;"},
        StepCase{"CtrlLeft", 0, "1425000", kCtrlLeft, "FA00014249000;"},
        StepCase{"CtrlRight", 0, "1425000", kCtrlRight, "FA00014251000;"},
        StepCase{"Four", 0, "1425000", "4", "FA00014249900;"},
        StepCase{"Six", 0, "1425000", "6", "FA00014250100;"},
        StepCase{"Right", 0, "1425000", kRight, "FA00014250010;"},
        StepCase{"Left", 0, "1425000", kLeft, "FA00014249990;"},
        // The transceiver's own limits apply, not the panel's.
        StepCase{"PastTheTopOfTheRange", 0, "2999500", "+", "FA00030005000;"},
        // The VFO letter follows the function alone: memory is refused, so only A and B reach it.
        StepCase{"VfoBPlus", 1, "0705000", "+", "FB00007060000;"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StepFrequency, AHeldPlusStepsFromTheRunningValue) {
  KeyRig rig(Program::kLive);
  rig.p.FreqDigits = "1425000";
  // Step 1 goes out by 35 ms; the repeats at 60 and 150 fall into the pauses of the next two
  // windows, those at 30, 90 and 120 arrive while a command goes out and are flushed.
  for (std::int64_t t : {30, 60, 90, 120, 150}) rig.keyboard.TypeAt(t, "+");
  rig.Press("+");
  EXPECT_EQ(rig.Commands(),
            (std::vector<std::string>{"FA00014260000;", "FA00014270000;", "FA00014280000;"}));
  EXPECT_EQ(rig.p.FreqDigits, "1425000");  // no status reply is read while stepping
}

TEST(StepFrequency, AHeldKeyStepsAtTheRepeatRateAndStopsWhenReleased) {
  // One step per window while the key repeats: cat940's command takes 35 ms on the line before
  // the 55-count pause, the demo's takes no time. The handler returns five empty passes after the
  // last step.
  struct Case {
    Program program;
    int steps;
    std::int64_t last_step_ms;
    std::int64_t returns_ms;
  };
  for (const Case& c : {Case{Program::kLive, 12, 1025, 1300}, Case{Program::kDemo, 19, 990, 1265}}) {
    KeyRig rig(c.program);
    rig.p.FreqDigits = "1425000";
    Hold(rig, kRight, 1000);
    rig.Press(kRight);
    const std::vector<TimedCommand> sent = rig.Sent();
    ASSERT_EQ(static_cast<int>(sent.size()), c.steps) << NameOf(c.program);
    for (int i = 0; i < c.steps; ++i) {
      EXPECT_EQ(sent[i].command, VfoFrequencyCommand('A', FrequencyFromTens(1425000 + i + 1)));
    }
    EXPECT_EQ(sent.back().at_ms, c.last_step_ms) << NameOf(c.program);
    EXPECT_EQ(rig.clock.NowMs(), c.returns_ms) << NameOf(c.program);
    EXPECT_EQ(rig.keyboard.keys_left(), 0u);
  }
}

struct WindowCase {
  const char* name;
  std::string key;
  std::vector<std::pair<std::int64_t, std::string>> typed;
  std::vector<std::string> commands;
  std::vector<std::string> left_over;  // the keys the window leaves to the main loop
};

void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class RepeatWindowTest : public ::testing::TestWithParam<WindowCase> {};

TEST_P(RepeatWindowTest, TheStepKeyContinuesAndAnyOtherKeyEndsTheWindowForTheMainLoop) {
  const WindowCase& c = GetParam();
  for (Program program : kBothPrograms) {
    KeyRig rig(program);
    rig.p.FreqDigits = "1425000";
    for (const auto& [at, key] : c.typed) rig.keyboard.TypeAt(at, key);
    rig.Press(c.key);
    EXPECT_EQ(rig.Commands(), c.commands) << NameOf(program);
    EXPECT_EQ(KeysWaiting(rig.p), c.left_over) << NameOf(program);
    EXPECT_EQ(rig.keyboard.keys_left(), 0u) << NameOf(program);
    // The highlights are put away all the same.
    EXPECT_EQ(rig.Text(12, 50, 7), "       ") << NameOf(program);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, RepeatWindowTest,
    ::testing::Values(
        // "K" is code 75, the scan code of Left.
        WindowCase{"KContinuesALeftWindow", kLeft, {{50, "K"}},
                   {"FA00014249990;", "FA00014249980;"}, {}},
        WindowCase{"LowerCaseKEndsIt", kLeft, {{50, "k"}}, {"FA00014249990;"}, {"k"}},
        WindowCase{"AnotherStepKeyEndsIt", "+", {{200, "-"}}, {"FA00014260000;"}, {"-"}},
        WindowCase{"AnExtendedKeyEndsIt", "+", {{150, kUp}}, {"FA00014260000;"}, {kUp}},
        // The keys behind the one that ended the window were typed after its end: a dialogue's
        // answers typed right after the key that opens it.
        WindowCase{"KeysBehindItFollowIt", "+", {{50, "x"}, {52, "+"}, {54, "R"}},
                   {"FA00014260000;"}, {"x", "+", "R"}},
        WindowCase{"TheFifthPassStillCounts", "6", {{260, "6"}},
                   {"FA00014250100;", "FA00014250200;"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// cat940's command takes 35 ms on the line: a repeat of the step key typed meanwhile piled up
// and is dropped; any other key typed meanwhile ends the window for the main loop.
TEST(StepFrequency, WhileTheCommandGoesOutOnlyTheStepKeysRepeatIsDropped) {
  struct Typed {
    const char* key;
    std::vector<std::string> left_over;
  };
  for (const Typed& typed : {Typed{"+", {}}, Typed{"-", {"-"}}, Typed{"x", {"x"}}}) {
    SCOPED_TRACE(typed.key);
    KeyRig rig(Program::kLive);
    rig.p.FreqDigits = "1425000";
    rig.keyboard.TypeAt(20, typed.key);
    rig.Press("+");
    EXPECT_EQ(rig.Commands(), std::vector<std::string>{"FA00014260000;"});
    EXPECT_EQ(KeysWaiting(rig.p), typed.left_over);
    EXPECT_EQ(rig.keyboard.keys_left(), 0u);
  }
}

// Through the main loop: a second key 0.2 s after a step is handled at once, and a frequency
// step goes on from the frequency the first one reached.
struct SecondKeyCase {
  const char* name;
  std::string first;
  std::string second;
  std::vector<std::string> (*commands)(Program, const PanelState& at_start);
};

std::string VfoA(const PanelState& s, long long tens_up) {
  return VfoFrequencyCommand('A', FrequencyFromTens(DecimalValue(s.FreqDigits) + tens_up));
}

void PrintTo(const SecondKeyCase& c, std::ostream* os) { *os << c.name; }

class SecondKeyTest : public ::testing::TestWithParam<SecondKeyCase> {};

TEST_P(SecondKeyTest, IsHandledRightAfterTheFirstInBothPrograms) {
  const SecondKeyCase& c = GetParam();
  for (Program program : kBothPrograms) {
    KeyedPanel r(program, StatusReply().Frequency(14'200'000).Mode(2));
    r.fake.counts_changes = true;
    const PanelState at_start = r.p;
    r.Type(c.first);
    r.Type(c.second, 200);  // inside the first key's window
    r.Run();
    EXPECT_EQ(r.Commands(), c.commands(program, at_start)) << NameOf(program);
    EXPECT_EQ(r.keyboard.keys_left(), 0u) << NameOf(program);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SecondKeyTest,
    ::testing::Values(
        SecondKeyCase{"PlusThenMinus", "+", "-",
                      [](Program, const PanelState& s) {
                        return std::vector<std::string>{VfoA(s, +1000), VfoA(s, 0)};
                      }},
        SecondKeyCase{"RightThenCtrlLeft", kRight, kCtrlLeft,
                      [](Program, const PanelState& s) {
                        return std::vector<std::string>{VfoA(s, +1), VfoA(s, -99)};
                      }},
        SecondKeyCase{"PlusThenX", "+", "x",
                      [](Program, const PanelState& s) {
                        return std::vector<std::string>{VfoA(s, +1000), "XT1;"};
                      }},
        SecondKeyCase{"UpThenDown", kUp, kDown,
                      [](Program program, const PanelState&) {
                        // The demo hands its store command over at each offset step.
                        return program == Program::kDemo ? std::vector<std::string>{"RD", "RD"}
                                                         : std::vector<std::string>{"RU;", "RD;"};
                      }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StepFrequency, AStepBelowZeroHertzIsNotMade) {
  struct Case {
    std::string freq_digits;
    std::string key;
    std::vector<std::pair<std::int64_t, std::string>> repeats;
    std::vector<std::string> commands;
  };
  const Case cases[] = {
      {"", kLeft, {}, {}},  // before any status reply
      {"0000005", "-", {}, {}},
      // Down to 0 Hz, and no further: the running value stays at the last frequency sent.
      {"0000002", kLeft, {{60, kLeft}, {150, kLeft}}, {"FA00000000010;", "FA00000000000;"}},
  };
  for (Program program : kBothPrograms) {
    for (const Case& c : cases) {
      KeyRig rig(program);
      rig.p.FreqDigits = c.freq_digits;
      for (const auto& [at, key] : c.repeats) rig.keyboard.TypeAt(at, key);
      rig.Press(c.key);
      EXPECT_EQ(rig.Commands(), c.commands) << NameOf(program) << " from '" << c.freq_digits << "'";
      EXPECT_EQ(rig.Text(12, 50, 7), "       ");
    }
  }
}

struct LockOutCase {
  const char* name;
  void (*set)(Panel&);
  bool refused_in_cat940;
  bool refused_in_demo;
};

void PrintTo(const LockOutCase& c, std::ostream* os) { *os << c.name; }

class FrequencyLockOutTest : public ::testing::TestWithParam<LockOutCase> {};

TEST_P(FrequencyLockOutTest, RefusedKeysDoNothingAtAll) {
  const LockOutCase& c = GetParam();
  for (Program program : kBothPrograms) {
    // One-character keys: during a scan cat940's dispatcher already holds the extended ones back.
    for (const char* key : {"+", "-", "4", "6"}) {
      KeyRig rig(program);
      rig.p.FreqDigits = "1425000";
      c.set(rig.p);
      const CellGrid before = rig.p.screen;
      rig.keyboard.TypeAt(60, key);
      rig.Press(key);
      const bool refused = program == Program::kDemo ? c.refused_in_demo : c.refused_in_cat940;
      EXPECT_EQ(StepFrequencyRefused(rig.p), refused) << NameOf(program);
      if (refused) {
        EXPECT_TRUE(rig.Commands().empty()) << NameOf(program);
        EXPECT_EQ(rig.p.screen.Version(), before.Version()) << NameOf(program);
        EXPECT_EQ(rig.clock.NowMs(), 0) << NameOf(program);  // no window either
      } else {
        EXPECT_EQ(rig.Commands().size(), 2u) << NameOf(program);
      }
      EXPECT_EQ(rig.bell.beeps, 0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    States, FrequencyLockOutTest,
    ::testing::Values(LockOutCase{"Lock", [](Panel& p) { p.LockOn = true; }, true, true},
                      LockOutCase{"Transmit", [](Panel& p) { p.TransmitOn = true; }, true, true},
                      LockOutCase{"Memory", [](Panel& p) { p.MemoryModeOn = true; }, true, true},
                      LockOutCase{"MemoryScan", [](Panel& p) { p.MemScanOn = true; }, false, true},
                      LockOutCase{"ProgramScan", [](Panel& p) { p.ProgScanOn = true; }, false, true},
                      LockOutCase{"RitXitSplit",
                                  [](Panel& p) { p.RitOn = p.XitOn = p.SplitOn = true; }, false,
                                  false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StepFrequency, HighlightsTheDirectionForTheWindowInEachLegend) {
  struct Case {
    Program program;
    std::string key;
    int legend_row;
    int legend_column;
    std::string legend;
    int arrow_column;
    std::string arrow;
  };
  const Case cases[] = {
      {Program::kLive, "+", 19, 68, "INC.FREQUENCY", 55, "UP"},
      {Program::kLive, kLeft, 20, 68, "DEC.FREQUENCY", 50, "DOWN"},
      {Program::kDemo, kCtrlRight, 19, 67, "INC. FREQUENCY", 55, "UP"},
      {Program::kDemo, "4", 20, 67, "DEC. FREQUENCY", 50, "DOWN"},
  };
  for (const Case& c : cases) {
    KeyRig rig(c.program);
    rig.p.FreqDigits = "1425000";
    rig.presenter.TakeAt(200);
    rig.Press(c.key);
    const int len = static_cast<int>(c.legend.size());
    EXPECT_EQ(rig.TextThen(c.legend_row, c.legend_column, len), c.legend) << NameOf(c.program);
    EXPECT_EQ(rig.ColourThen(c.legend_row, c.legend_column), 15) << NameOf(c.program);
    EXPECT_EQ(rig.TextThen(12, c.arrow_column, static_cast<int>(c.arrow.size())), c.arrow);
    EXPECT_EQ(rig.ColourThen(12, c.arrow_column), 15);
    // Afterwards both words are back to normal and the arrow is gone.
    EXPECT_EQ(rig.Text(c.legend_row, c.legend_column, len), c.legend);
    EXPECT_EQ(rig.Colour(c.legend_row, c.legend_column), 7);
    EXPECT_EQ(rig.Colour(c.legend_row == 19 ? 20 : 19, c.legend_column), 7);
    EXPECT_EQ(rig.Text(12, 50, 7), "       ");
    EXPECT_EQ(rig.p.screen.Colour(), 7);
  }
}

TEST(StepFrequency, Cat940LeavesTheDisplayToTheStatusPolling) {
  KeyRig rig(Program::kLive);
  rig.p.FreqDigits = "1425000";
  rig.p.FreqText = " 14.250.00";
  const std::string field = rig.Text(5, 27, 10);
  rig.Press("+");
  EXPECT_EQ(rig.Text(5, 27, 10), field);
}

TEST(StepFrequency, TheDemoShowsEachStepAtOnceAndStoresIt) {
  KeyRig rig(Program::kDemo);
  ASSERT_EQ(rig.p.FreqDigits, "0376250");
  rig.keyboard.TypeAt(30, "+");
  rig.presenter.TakeAt(40);  // in the first window, before the second step
  rig.Press("+");
  EXPECT_EQ(rig.TextThen(5, 27, 10), "  3.772.50");
  EXPECT_EQ(rig.ColourThen(5, 27), 13);
  EXPECT_EQ(rig.Text(5, 27, 10), "  3.782.50");
  EXPECT_EQ(rig.Colour(5, 29), 13);
  EXPECT_EQ(rig.Commands(), (std::vector<std::string>{"FA00003772500;", "FA00003782500;"}));
  EXPECT_EQ(SliceOf(rig.sim.state().VfoState[0], kReplyFrequencySlice), "00003782500");
  EXPECT_EQ(rig.p.FreqDigits, "0378250");
  // The next pass finds the new frequency in the reply and echoes it into the VFO box.
  rig.DemoPass();
  EXPECT_EQ(rig.Text(5, 53, 16), "V-A  3.782.50 LS");
}

TEST(StepFrequency, TheDemoStepsVfoBWhenItIsInUse) {
  KeyRig rig(Program::kDemo);
  rig.p.FunctionCode = 1;
  rig.p.CommandText = "FN1;";
  rig.sim.SendCommand(rig.p);
  rig.DemoPass();
  ASSERT_EQ(rig.p.FreqDigits, "1414000");
  rig.Press(kCtrlLeft);
  EXPECT_EQ(rig.Commands().back(), "FB00014139000;");
  EXPECT_EQ(SliceOf(rig.sim.state().VfoState[1], kReplyFrequencySlice), "00014139000");
  EXPECT_EQ(SliceOf(rig.sim.state().VfoState[0], kReplyFrequencySlice), "00003762500");
  EXPECT_EQ(rig.Text(5, 27, 10), " 14.139.00");
}

// --- Offset stepping ------------------------------------------------------------------------------

TEST(StepOffset, Cat940SendsTheCommandAtEveryStepEvenWithTheLock) {
  for (bool locked : {false, true}) {
    KeyRig rig(Program::kLive);
    rig.p.LockOn = rig.p.TransmitOn = rig.p.MemoryModeOn = locked;
    // Repeats fall into the 70-count pauses: "RU;" takes 9 ms on the line.
    for (std::int64_t t : {30, 60, 100, 140}) rig.keyboard.TypeAt(t, kUp);
    rig.presenter.TakeAt(20);
    rig.Press(kUp);
    EXPECT_EQ(rig.Commands(), (std::vector<std::string>{"RU;", "RU;", "RU;"}));
    EXPECT_EQ(rig.TextThen(21, 68, 12), "INC. OFF SET");
    EXPECT_EQ(rig.ColourThen(21, 68), 15);
    EXPECT_EQ(rig.Colour(21, 68), 7);

    KeyRig down(Program::kLive);
    down.p.LockOn = locked;
    down.p.CommandText = "RD;";
    down.presenter.TakeAt(20);
    down.Press(kDown);
    EXPECT_EQ(down.Commands(), std::vector<std::string>{"RD;"});
    EXPECT_EQ(down.ColourThen(22, 68), 15);
    EXPECT_EQ(down.Colour(22, 68), 7);
  }
}

TEST(StepOffset, ALineErrorInTheWindowDoesNotTurnTheNextStepIntoAQuery) {
  KeyRig rig(Program::kLive);
  rig.line.on_line_error = HandleLineError;
  rig.line.Connect(rig.p);
  rig.line.standing_reply = StatusReply();
  rig.line.At(40, [&] { rig.line.line_error_pending = true; });
  rig.keyboard.TypeAt(60, kDown);
  rig.Press(kDown);
  EXPECT_EQ(rig.Commands(), (std::vector<std::string>{"RD;", std::string(kStatusQuery), "RD;"}));
}

TEST(StepOffset, TheDemoStepsItsOffsetByTenHertzAndShowsItAtOnce) {
  KeyRig rig(Program::kDemo);
  for (std::int64_t t : {30, 80}) rig.keyboard.TypeAt(t, kUp);
  rig.presenter.TakeAt(20);
  rig.Press(kUp);
  EXPECT_EQ(rig.TextThen(5, 45, 6), " 0.010");
  EXPECT_EQ(rig.TextThen(21, 67, 12), "INC. OFF SET");
  EXPECT_EQ(rig.ColourThen(21, 67), 15);
  EXPECT_EQ(rig.Text(5, 45, 6), " 0.030");
  EXPECT_EQ(rig.Colour(21, 67), 7);
  EXPECT_EQ(rig.Commands(), (std::vector<std::string>{"RD", "RD", "RD"}));
  EXPECT_EQ(rig.p.OffsetValue, 30);
  EXPECT_EQ(SliceOf(rig.p.ReplyBuffer, kReplyOffsetSlice), "+0030");
  EXPECT_EQ(SliceOf(rig.sim.state().VfoState[0], kReplyOffsetSlice), "+0030");

  for (int i = 0; i < 5; ++i) rig.Press(kDown);
  EXPECT_EQ(rig.Text(5, 45, 6), "-0.020");
  EXPECT_EQ(rig.p.OffsetValue, -20);
  EXPECT_EQ(SliceOf(rig.sim.state().VfoState[0], kReplyOffsetSlice), "-0020");
  EXPECT_EQ(rig.Colour(22, 67), 7);
}

TEST(StepOffset, TheDemoOffsetStopsAtTheTransceiversRange) {
  // Three steps each: a fifth digit would corrupt the reply's layout.
  struct Case {
    std::string start;
    std::string key;
    std::string field;
    std::string shown;
    long long value;
  };
  for (const Case& c : {Case{"+9980", kUp, "+9990", " 9.990", 9990},
                        Case{"-9980", kDown, "-9990", "-9.990", -9990},
                        Case{"+9990", kDown, "+9960", " 9.960", 9960}}) {
    KeyRig rig(Program::kDemo);
    SetSlice(rig.p.ReplyBuffer, kReplyOffsetSlice, c.start);
    for (std::int64_t t : {30, 80}) rig.keyboard.TypeAt(t, c.key);
    rig.Press(c.key);
    EXPECT_EQ(rig.Commands().size(), 3u);
    EXPECT_EQ(SliceOf(rig.p.ReplyBuffer, kReplyOffsetSlice), c.field) << c.start;
    EXPECT_EQ(rig.p.ReplyBuffer.size(), 50u);
    EXPECT_EQ(CharAt(rig.p.ReplyBuffer, reply::kRit), '0');  // the next field is untouched
    EXPECT_EQ(rig.Text(5, 45, 6), c.shown);
    EXPECT_EQ(rig.p.OffsetValue, c.value);
  }
}

TEST(StepOffset, TheDemoRefusesItDuringAScanAndShowsNothingBeforeStartUpEnds) {
  for (void (*set)(Panel&) : {+[](Panel& p) { p.MemScanOn = true; }, +[](Panel& p) { p.ProgScanOn = true; }}) {
    KeyRig rig(Program::kDemo);
    set(rig.p);
    const CellGrid before = rig.p.screen;
    rig.Press(kUp);
    EXPECT_TRUE(rig.Commands().empty());
    EXPECT_EQ(rig.p.screen.Version(), before.Version());
  }
  KeyRig cat940(Program::kLive);
  cat940.p.MemScanOn = true;
  cat940.p.CommandText = "RU;";
  StepOffset(cat940.p);  // the dispatcher holds Up back during a scan; the handler does not
  EXPECT_EQ(cat940.Commands(), std::vector<std::string>{"RU;"});

  KeyRig early(Program::kDemo);
  early.p.StartupPasses = 2;
  early.Press(kUp);
  EXPECT_EQ(early.Text(5, 45, 6), " 0.000");  // as the start-up decodes left it
  EXPECT_EQ(early.p.OffsetValue, 10);
}

}  // namespace
}  // namespace cat940::testing
