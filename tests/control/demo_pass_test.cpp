// SPDX-License-Identifier: GPL-3.0-or-later
// The demo's pass without a key, against a tiny simulation that only counts its scan steps: the
// scan tick, when the query is made, the split-and-transmit skip, the program-scan branch, the
// RIT/XIT redraws, and the echo that keeps repeating.

#include <gtest/gtest.h>

#include <string>

#include "control/main_loop.h"
#include "link/formats.h"
#include "panel/demo_simulation.h"
#include "support/panel_fixture.h"
#include "support/sleeping_clock.h"
#include "support/virtual_serial_port.h"
#include "demo/simulated_transceiver.h"
#include "support/scripted_keyboard.h"
#include "tuning/keyed_panel.h"
#include "virtual_ts940/virtual_ts940.h"

namespace cat940::testing {
namespace {

// Checks single passes of the demo's idle loop, and one whole run, through what they leave behind:
// screen text, panel fields, step counters and commands sent. DemoRig joins the panel, a link with
// a standing reply and the stub simulation. A test first sets the panel's flags and the reply to
// be seen, then calls DemoIdlePass as often as it needs, and compares the results.
class CountingSimulation final : public DemoSimulation {
 public:
  SimulatedState& state() override { return state_; }
  void MemoryScanStep(Panel&) override { ++memory_steps; }
  // Puts a frequency three units higher into the reply buffer, where the next pass finds it. The
  // digits count tens of hertz, so 1400003 becomes 1400006, or 30 Hz more.
  void ProgramScanStep(Panel& p) override {
    ++program_steps;
    SetSlice(p.ReplyBuffer, kFreqDigitsSlice, ZeroPadded(DecimalValue(p.FreqDigits) + 3, 7));
  }
  void StoreReply(Panel&) override {}
  void ClearSimulatedSplit() override {}
  void RedrawFromStoredReply(Panel&, int) override {}
  std::string StoredReply(const Panel&, int) const override { return {}; }
  std::string MemorySlotReply(const Panel&) const override { return {}; }

  int memory_steps = 0;
  int program_steps = 0;

 private:
  SimulatedState state_;
};

const StatusReply kVfoA = StatusReply().Frequency(3'762'500).Mode(1).Function(0).Bank(1).Channel(8);

struct DemoRig : PanelRig {
  DemoRig() : PanelRig(Program::kDemo) {
    p.simulation = &simulation;
    link.standing_reply = kVfoA;
    p.ReplyBuffer = kVfoA;
    p.StartupPasses = 3;
    p.ModeTag = " LS";
  }
  int Queries() const {
    int n = 0;
    for (const std::string& c : link.Commands()) n += c == kStatusQuery;
    return n;
  }
  CountingSimulation simulation;
};

TEST(DemoPass, TheMemoryScanStepsEvery250PassesWithoutHold) {
  DemoRig rig;
  rig.p.MemScanOn = true;
  rig.p.ReplyBuffer = StatusReply(kVfoA).MemScan(true);  // what the scan's steps show
  // One pass short of the 250 that make a step, so the tick reads 249 and the next pass must both
  // step and reset it.
  for (int i = 0; i < 249; ++i) DemoIdlePass(rig.p);
  EXPECT_EQ(rig.simulation.memory_steps, 0);
  EXPECT_EQ(rig.simulation.state().ScanTick, 249);
  DemoIdlePass(rig.p);
  EXPECT_EQ(rig.simulation.memory_steps, 1);
  EXPECT_EQ(rig.simulation.state().ScanTick, 0);

  rig.p.HoldOn = true;  // a hold stops the count where it stands
  // More than a full count, so a tick that ignored the hold would have produced a second step.
  for (int i = 0; i < 300; ++i) DemoIdlePass(rig.p);
  EXPECT_EQ(rig.simulation.memory_steps, 1);
  EXPECT_EQ(rig.simulation.state().ScanTick, 0);
  EXPECT_EQ(rig.Queries(), 0);
}

TEST(DemoPass, QueriesOnlyWhileTheMemoryFunctionAndBothScansAreOff) {
  struct Case {
    bool memory, memory_scan, program_scan;
    int queries;
  };
  // The first case is the baseline that does query; each of the others sets a single flag, which
  // shows that one flag is enough to stop it.
  for (const Case& c : {Case{false, false, false, 1}, Case{true, false, false, 0},
                        Case{false, true, false, 0}, Case{false, false, true, 0}}) {
    DemoRig rig;
    rig.p.MemoryModeOn = c.memory;
    rig.p.MemScanOn = c.memory_scan;
    rig.p.ProgScanOn = c.program_scan;
    DemoIdlePass(rig.p);
    EXPECT_EQ(rig.Queries(), c.queries);
  }
}

TEST(DemoPass, ANewFrequencyDoesNotEndThePassAndTheEchoRepeats) {
  DemoRig rig;
  rig.link.standing_reply = StatusReply().Frequency(3'762'500).Mode(1).Lock(true);
  DemoIdlePass(rig.p);
  EXPECT_EQ(rig.Text(5, 27, 10), "  3.762.50");
  EXPECT_EQ(rig.Text(4, 17, 6), "F.LOCK");  // the flags of the same reply
  EXPECT_TRUE(rig.p.FreqChanged);
  // Three blanks, the ten-character frequency from column 56 and the mode tag make up the 16
  // characters.
  EXPECT_EQ(rig.Text(5, 53, 16), "     3.762.50 LS");
  EXPECT_EQ(rig.p.VfoAText, "  3.762.50");

  // FreqChanged stays set: the next pass echoes again, with the frequency unchanged.
  rig.p.screen.Write(5, 56, "##########");
  // Screen and stored text are both spoiled, so only a new echo can bring them back.
  rig.p.VfoAText.clear();
  DemoIdlePass(rig.p);
  EXPECT_EQ(rig.Text(5, 56, 10), "  3.762.50");
  EXPECT_EQ(rig.p.VfoAText, "  3.762.50");
  EXPECT_FALSE(rig.p.ReplyBuffer.empty());  // never emptied by the loop
}

TEST(DemoPass, TheEchoStoresTheTextOfTheVfoInUse) {
  DemoRig rig;
  rig.link.standing_reply = StatusReply().Frequency(14'140'000).Mode(2).Function(1);
  rig.p.FunctionCode = 1;
  rig.p.ModeTag = " US";
  DemoIdlePass(rig.p);
  EXPECT_EQ(rig.p.VfoBText, " 14.140.00");
  EXPECT_EQ(rig.p.VfoBModeTag, " US");
  EXPECT_EQ(rig.p.VfoAText, "");
}

TEST(DemoPass, SplitAndTransmitKeepTheOtherVfosFrequencyInTheField) {
  DemoRig rig;
  rig.p.SplitOn = true;
  rig.p.TransmitOn = true;
  // These digits differ from the reply's 0376250, so without the skip the pass would have a new
  // frequency to draw.
  rig.p.LastFreqDigits = "1414000";
  rig.p.screen.Write(5, 27, " 14.140.00");
  DemoIdlePass(rig.p);
  EXPECT_EQ(rig.Text(5, 27, 10), " 14.140.00");
  EXPECT_EQ(rig.p.LastFreqDigits, "1414000");
  EXPECT_FALSE(rig.p.FreqChanged);
}

TEST(DemoPass, RitOnShowsTheShiftedFrequencyInEveryPass) {
  DemoRig rig;
  rig.link.standing_reply = StatusReply(kVfoA).Rit(true);
  rig.p.RitOn = true;
  // 3762500 Hz plus 1230 Hz is 3763730 Hz, shown to tens of hertz as 3.763.73.
  rig.p.OffsetValue = 1230;
  DemoIdlePass(rig.p);
  EXPECT_EQ(rig.Text(5, 27, 10), "  3.763.73");
  EXPECT_EQ(rig.Colour(5, 36), 13);
  rig.p.screen.Write(5, 27, "##########");
  DemoIdlePass(rig.p);
  EXPECT_EQ(rig.Text(5, 27, 10), "  3.763.73");
}

TEST(DemoPass, XitShowsTheShiftedFrequencyOnlyWhileTransmitting) {
  for (bool transmit : {false, true}) {
    DemoRig rig;
    rig.link.standing_reply = StatusReply(kVfoA).Xit(true).Transmit(transmit);
    rig.p.XitOn = true;
    rig.p.TransmitOn = transmit;
    // Equal to the reply's digits, so the frequency is not new and any text in the field comes
    // from the XIT shift: 3762500 - 500 = 3762000 Hz.
    rig.p.LastFreqDigits = "0376250";
    rig.p.OffsetValue = -500;
    rig.p.FreqDigits = "0376250";
    DemoIdlePass(rig.p);
    EXPECT_EQ(rig.Text(5, 27, 10), transmit ? "  3.762.00" : std::string(10, ' '));
  }
}

TEST(DemoPass, TheProgramScanStepsOncePerNewFrequencyAndEndsThePass) {
  DemoRig rig;
  rig.p.ProgScanOn = true;
  // The lock flag is set so that its absence from the screen shows where the pass stopped.
  rig.p.ReplyBuffer = StatusReply(kVfoA).Frequency(14'000'030).Lock(true);
  DemoIdlePass(rig.p);
  EXPECT_EQ(rig.simulation.program_steps, 1);
  EXPECT_EQ(rig.Text(5, 27, 10), " 14.000.03");
  EXPECT_EQ(rig.Text(5, 56, 10), " 14.000.03");
  EXPECT_EQ(rig.Text(4, 17, 6), "      ");  // the pass ended before the flags
  DemoIdlePass(rig.p);
  EXPECT_EQ(rig.simulation.program_steps, 2);
  EXPECT_EQ(rig.Text(5, 27, 10), " 14.000.06");
  EXPECT_EQ(rig.Queries(), 0);
}

TEST(DemoPass, WhileAScanRunsTheDemoMakesAbout250PassesASecond) {
  DemoRig rig;
  rig.link.standing_reply = StatusReply(kVfoA).MemScan(true);  // the first pass starts the scan
  rig.p.ReplyBuffer.clear();
  rig.keyboard.TypeAt(10, "x");  // the title key
  rig.keyboard.EndScriptAt(2003);  // Q does not end the demo while a scan runs
  EXPECT_EQ(rig.Run(), kScriptEnded);
  EXPECT_LE(rig.clock.NowMs(), 2003 + kDemoIdleKeyWaitMs);
  const int passes = rig.simulation.memory_steps * kMemoryScanTicks + rig.simulation.state().ScanTick;
  EXPECT_GE(passes, 480);
  EXPECT_LE(passes, 500);
}

// At rest (no scan running) nothing changes but by a key or a client: the demo sleeps between
// passes until one comes, and a key is answered at once.
TEST(DemoPass, AtRestTheDemoSleepsUntilAKeyAndAnswersItAtOnce) {
  struct RestingDemo {
    VirtualClock time;
    ScriptedKeyboard keyboard{time};
    VirtualTs940 no_rig;
    VirtualSerialPort no_port{time, no_rig};
    SleepingClock clock{time, no_port, &keyboard};
    HidingPresenter presenter{clock};
    CountingBell bell;
    FakeTransceiver link{time};
    CountingSimulation simulation;
    Panel p{Program::kDemo, Platform{keyboard, clock, presenter, bell}, link};
  } rig;
  ClearBreakRequest();
  rig.p.simulation = &rig.simulation;
  rig.link.answers_at_once = true;
  rig.link.standing_reply = kVfoA;
  rig.keyboard.TypeAt(10, "x");
  rig.keyboard.TypeAt(2003, "Q");
  EXPECT_EQ(RunPanel(rig.p), 0);
  EXPECT_EQ(rig.time.NowMs(), 2003);
  EXPECT_LE(rig.clock.waits, 10);
}

// The pass after a key draws what the key changed (V: the other VFO's frequency, from the
// simulated transceiver's reply) and shows it before the demo sleeps, not a second later.
TEST(DemoPass, AtRestAKeysEffectShowsWithinAFrame) {
  struct RestingDemo {
    VirtualClock time;
    ScriptedKeyboard keyboard{time};
    VirtualTs940 no_rig;
    VirtualSerialPort no_port{time, no_rig};
    SleepingClock clock{time, no_port, &keyboard};
    PicturePresenter presenter{clock};
    CountingBell bell;
    SimulatedTransceiver sim;
    Panel p{Program::kDemo, Platform{keyboard, clock, presenter, bell}, sim};
  } rig;
  ClearBreakRequest();
  rig.p.simulation = &rig.sim;
  rig.keyboard.TypeAt(10, "x");
  rig.keyboard.TypeAt(2000, "v");
  rig.keyboard.EndScriptAt(4000);
  rig.presenter.pictures[1990];
  rig.presenter.pictures[2010];
  EXPECT_THROW(RunPanel(rig.p), ScriptEnded);
  EXPECT_EQ(rig.presenter.pictures[1990].Text(5, 27, 10), "  3.762.50");
  EXPECT_EQ(rig.presenter.pictures[2010].Text(5, 27, 10), " 14.140.00");
}

}  // namespace
}  // namespace cat940::testing
