// SPDX-License-Identifier: GPL-3.0-or-later
// F5 and F3 step the memory bank and channel in both programs: the wrap, the command, the digit
// and its colour at the end of the window, the window for a further press, and the demo's
// simulated VFOs.

#include <gtest/gtest.h>

#include <ostream>
#include <deque>
#include <string>
#include <vector>

#include "memory/memory_keys.h"
#include "memory_rigs.h"
#include "support/case_names.h"

namespace cat940::testing {
namespace {

using Commands = std::vector<std::string>;

// One step on the scripted line: the "MC" command (6 characters and the carriage return), then
// the 50-count pause; the window for a further press follows.
const long long kWindowStartMs = FakeTransceiver::LineTimeMs(7) + 50;

struct StepCase {
  const char* name;
  void (*handler)(Panel&);
  int bank;
  int channel;
  std::string command;
  int column;
  std::string shown;
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class StepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepTest, StepsWrapsAndSendsTheChannel) {
  const StepCase& c = GetParam();
  LiveRig r;
  r.Show(StatusReply(VfoAReply()).Bank(c.bank).Channel(c.channel));
  c.handler(r.p);
  EXPECT_EQ(r.link.Commands(), Commands{c.command});
  EXPECT_EQ(r.Text(4, c.column, 3), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, StepTest,
    ::testing::Values(StepCase{"F5FromBank4", StepBank, 4, 3, "MC103;", 36, " 1 "},
                      StepCase{"F5FromBank1", StepBank, 1, 3, "MC203;", 36, " 2 "},
                      StepCase{"F3FromChannel9", StepChannel, 2, 9, "MC200;", 41, " 0 "},
                      StepCase{"F3FromChannel0", StepChannel, 2, 0, "MC201;", 41, " 1 "}),
    CaseName{});

TEST(StepBank, ABankNotYetReportedCountsAsNone) {
  LiveRig r;  // no status reply decoded yet
  StepBank(r.p);
  EXPECT_EQ(r.p.MemBank, "1");
  EXPECT_EQ(r.link.Commands(), Commands{"MC100;"});
}

TEST(StepBank, ThreePressesInSuccessiveWindowsStepThreeBanks) {
  LiveRig r;
  r.Show(VfoAReply());  // bank 1, channel 8
  const long long start = r.clock.NowMs();
  // Each press comes 23 ms into the window of the step before.
  const long long first = start + kWindowStartMs + 23;
  const long long second = first + kWindowStartMs + 23;
  r.keyboard.TypeAt(first, kF5);
  r.keyboard.TypeAt(second, kF5);
  StepBank(r.p);

  EXPECT_EQ(r.link.Commands(), (Commands{"MC208;", "MC308;", "MC408;"}));
  EXPECT_EQ(r.link.sent[1].at_ms, first + FakeTransceiver::LineTimeMs(7));
  EXPECT_EQ(r.link.sent[2].at_ms, second + FakeTransceiver::LineTimeMs(7));
  EXPECT_EQ(r.Text(4, 36, 3), " 4 ");
}

struct WindowCase {
  const char* name;
  long long press_ms;  // after the handler starts
  int steps;
};

void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class WindowTest : public ::testing::TestWithParam<WindowCase> {};

// The pause discards a press; the window, about 50 ms, takes one.
TEST_P(WindowTest, OnlyAPressInTheWindowStepsAgain) {
  const WindowCase& c = GetParam();
  LiveRig r;
  r.Show(VfoAReply());
  r.keyboard.TypeAt(r.clock.NowMs() + c.press_ms, kF5);
  StepBank(r.p);
  EXPECT_EQ(static_cast<int>(r.link.sent.size()), c.steps);
  EXPECT_EQ(r.keyboard.keys_left(), c.steps == 1 && c.press_ms > kWindowStartMs ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, WindowTest,
    ::testing::Values(WindowCase{"DuringThePause", 40, 1},
                      WindowCase{"EarlyInTheWindow", kWindowStartMs + 3, 2},
                      WindowCase{"LateInTheWindow", kWindowStartMs + 48, 2},
                      WindowCase{"AfterTheWindow", kWindowStartMs + 55, 1}),
    CaseName{});

TEST(StepBank, AnF3InTheWindowEndsItAndIsLeftForTheMainLoop) {
  LiveRig r;
  r.Show(VfoAReply());
  r.keyboard.TypeAt(r.clock.NowMs() + kWindowStartMs + 10, kF3);
  StepBank(r.p);
  EXPECT_EQ(r.link.Commands(), Commands{"MC208;"});
  EXPECT_EQ(r.p.MemChannel, "8");
  EXPECT_EQ(r.keyboard.keys_left(), 0u);
  EXPECT_EQ(r.p.keys_waiting, std::deque<std::string>{kF3});

  DemoRig demo;  // its command takes no time: the window opens after the 50-count pause
  demo.keyboard.TypeAt(demo.clock.NowMs() + 60, kF3);
  StepBank(demo.p);
  EXPECT_EQ(demo.p.MemBank, "2");
  EXPECT_EQ(demo.p.keys_waiting, std::deque<std::string>{kF3});
  EXPECT_EQ(demo.keyboard.keys_left(), 0u);
}

struct ColourCase {
  const char* name;
  Program program;
  bool memory_function;
  int colour;
};

void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.name; }

class EndColourTest : public ::testing::TestWithParam<ColourCase> {};

TEST_P(EndColourTest, TheDigitAtTheEndOfTheWindow) {
  const ColourCase& c = GetParam();
  LiveRig live;
  DemoRig demo;
  Panel& p = c.program == Program::kDemo ? demo.p : live.p;
  if (c.program == Program::kDemo) {
    if (c.memory_function) {
      ToggleMemory(p);
      DemoIdlePass(p);
    }
  } else {
    live.Show(StatusReply(VfoAReply()).Function(c.memory_function ? 2 : 0));
  }
  StepBank(p);
  StepChannel(p);
  EXPECT_EQ(p.screen.At(4, 37).foreground, c.colour);
  EXPECT_EQ(p.screen.At(4, 42).foreground, c.colour);
  EXPECT_EQ(p.screen.Text(4, 37, 1), "2");
  EXPECT_EQ(p.screen.Text(4, 42, 1), "9");
  EXPECT_EQ(p.screen.At(21, 6).foreground, 7);  // "M. BANK+"
  EXPECT_EQ(p.screen.At(20, 6).foreground, 7);  // "M. CHNL+"
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EndColourTest,
    ::testing::Values(ColourCase{"LiveVfo", Program::kLive, false, 7},
                      ColourCase{"LiveMemory", Program::kLive, true, 15},
                      ColourCase{"DemoVfo", Program::kDemo, false, 7},
                      ColourCase{"DemoMemory", Program::kDemo, true, 13}),
    CaseName{});

// cat940demo.

TEST(DemoStepBank, TheWindowsEndPutsTheBankIntoBothVfosAndQueries) {
  DemoRig r;
  const auto memory_before = r.state().MemoryTable;
  StepBank(r.p);
  EXPECT_EQ(CharAt(r.state().VfoState[0], reply::kBank), '2');
  EXPECT_EQ(CharAt(r.state().VfoState[1], reply::kBank), '2');
  EXPECT_EQ(r.p.ReplyBuffer, r.state().VfoState[0]);  // the status query answered
  EXPECT_EQ(r.state().MemoryTable, memory_before);
  DemoIdlePass(r.p);
  EXPECT_EQ(r.Text(4, 37, 1), "2");
}

TEST(DemoStepBank, ThreePressesStepThreeBanks) {
  DemoRig r;
  const long long start = r.clock.NowMs();
  // The demo's "MC" takes no line time: each window starts right after the 50-count pause.
  r.keyboard.TypeAt(start + 50 + 20, kF5);
  r.keyboard.TypeAt(start + 2 * (50 + 20), kF5);
  StepBank(r.p);
  EXPECT_EQ(r.p.MemBank, "4");
  EXPECT_EQ(CharAt(r.state().VfoState[0], reply::kBank), '4');
  EXPECT_EQ(CharAt(r.state().VfoState[1], reply::kBank), '4');
}

TEST(DemoStepChannel, InTheMemoryFunctionTheQueryAnswersTheNewChannel) {
  DemoRig r;
  ToggleMemory(r.p);
  DemoIdlePass(r.p);
  StepChannel(r.p);  // channel 8 to 9
  EXPECT_EQ(CharAt(r.state().VfoState[0], reply::kChannel), '9');
  EXPECT_EQ(CharAt(r.state().VfoState[1], reply::kChannel), '9');
  EXPECT_EQ(r.p.ReplyBuffer, r.state().MemoryTable[19]);
  DemoIdlePass(r.p);
  EXPECT_EQ(r.Text(5, 27, 10), "  3.754.00");
  EXPECT_EQ(r.Text(4, 42, 1), "9");
}

}  // namespace
}  // namespace cat940::testing
