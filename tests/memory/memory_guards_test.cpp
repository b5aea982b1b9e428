// SPDX-License-Identifier: GPL-3.0-or-later
// A refused memory key does nothing at all: no text, no beep, no pause, no command, and in the
// demo no change to the simulated transceiver.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "memory/memory_keys.h"
#include "memory_rigs.h"
#include "support/case_names.h"

namespace cat940::testing {
namespace {

// One refused key press: setup puts the panel in the state that forbids the key, then handler is
// called directly, past the main loop's dispatch. Both are plain function pointers, so a lambda
// used here can't capture anything.
struct GuardCase {
  const char* name;
  Program program;
  void (*handler)(Panel&);
  void (*setup)(Panel&);
};

void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.name; }

void Transmitting(Panel& p) { p.TransmitOn = true; }
void InMemoryFunction(Panel& p) { p.MemoryModeOn = true; }
void MemoryScan(Panel& p) { p.MemScanOn = true; }
void ProgramScan(Panel& p) { p.ProgScanOn = true; }
// V is refused outside the memory function anyway, so the memory function must be on for the scan
// to be the reason.
void MemoryScanInTheMemoryFunction(Panel& p) {
  p.MemoryModeOn = true;
  p.MemScanOn = true;
}
// A panel showing VFO A is already outside the memory function, which is enough for V to be
// refused.
void Nothing(Panel&) {}

class GuardTest : public ::testing::TestWithParam<GuardCase> {};

TEST_P(GuardTest, DoesNothing) {
  const GuardCase& c = GetParam();
  // Both rigs exist in each case and only one gets the key. The other stays as it was, so the
  // checks below can cover the two without a branch.
  LiveRig live;
  DemoRig demo;
  const bool in_demo = c.program == Program::kDemo;
  Panel& p = in_demo ? demo.p : live.p;
  // The demo rig has shown a reply by the end of its constructor; the live one needs this. It has
  // to come before setup, as decoding a reply can change the flags that setup sets.
  if (!in_demo) live.Show(VfoAReply());
  c.setup(p);
  (in_demo ? demo.keyboard : live.keyboard).Type("a");  // a key a prompt would take
  // The snapshots are taken after setup and typing, so a difference can only come from the
  // handler.
  const auto screen_version = p.screen.Version();
  const long long now = p.clock.NowMs();
  const std::string reply = p.ReplyBuffer;
  const SimulatedState simulated = demo.state();

  c.handler(p);

  EXPECT_EQ(p.screen.Version(), screen_version);
  // Time is virtual and moves on with pauses and line time, so an unchanged clock means that the
  // handler did not wait.
  EXPECT_EQ(p.clock.NowMs(), now);
  EXPECT_EQ(live.bell.beeps + demo.bell.beeps, 0);
  EXPECT_TRUE(live.link.sent.empty());
  EXPECT_EQ(p.ReplyBuffer, reply);
  EXPECT_EQ(demo.state().VfoState, simulated.VfoState);
  EXPECT_EQ(demo.state().MemoryTable, simulated.MemoryTable);
}

// The scan cases are all for the demo; the test below covers the scans in cat940.
INSTANTIATE_TEST_SUITE_P(
    Refusals, GuardTest,
    ::testing::Values(
        GuardCase{"F1Transmitting", Program::kLive, ToggleMemory, Transmitting},
        GuardCase{"F1TransmittingInTheMemoryFunction", Program::kLive, ToggleMemory,
                  [](Panel& p) { p.TransmitOn = p.MemoryModeOn = true; }},
        GuardCase{"F5Transmitting", Program::kLive, StepBank, Transmitting},
        GuardCase{"F3Transmitting", Program::kLive, StepChannel, Transmitting},
        GuardCase{"F9Transmitting", Program::kLive, WriteMemory, Transmitting},
        GuardCase{"F9InTheMemoryFunction", Program::kLive, WriteMemory, InMemoryFunction},
        GuardCase{"VOutsideTheMemoryFunction", Program::kLive, MemoryToVfo, Nothing},
        GuardCase{"DemoF1Transmitting", Program::kDemo, ToggleMemory, Transmitting},
        GuardCase{"DemoF1MemoryScan", Program::kDemo, ToggleMemory, MemoryScan},
        GuardCase{"DemoF1ProgramScan", Program::kDemo, ToggleMemory, ProgramScan},
        GuardCase{"DemoF5MemoryScan", Program::kDemo, StepBank, MemoryScan},
        GuardCase{"DemoF5ProgramScan", Program::kDemo, StepBank, ProgramScan},
        GuardCase{"DemoF3MemoryScan", Program::kDemo, StepChannel, MemoryScan},
        GuardCase{"DemoF3ProgramScan", Program::kDemo, StepChannel, ProgramScan},
        GuardCase{"DemoF9MemoryScan", Program::kDemo, WriteMemory, MemoryScan},
        GuardCase{"DemoF9ProgramScan", Program::kDemo, WriteMemory, ProgramScan},
        GuardCase{"DemoF9InTheMemoryFunction", Program::kDemo, WriteMemory, InMemoryFunction},
        GuardCase{"DemoVMemoryScan", Program::kDemo, MemoryToVfo,
                  MemoryScanInTheMemoryFunction}),
    CaseName{});

// In cat940 the dispatch holds the function keys back during a scan; the guards leave it there,
// and V during a memory scan works as in the memory function.
TEST(Guards, Cat940LeavesTheScansToTheDispatch) {
  LiveRig r;
  r.p.MemScanOn = r.p.ProgScanOn = r.p.MemoryModeOn = true;
  // The refusal checks are called on their own here, so no key handler runs and no prompt opens.
  EXPECT_FALSE(ToggleMemoryRefused(r.p));
  EXPECT_FALSE(StepBankRefused(r.p));
  EXPECT_FALSE(StepChannelRefused(r.p));
  EXPECT_FALSE(MemoryToVfoRefused(r.p));
  // F9 is refused in the memory function, so with this flag left on the result would say nothing
  // about the scans.
  r.p.MemoryModeOn = false;
  EXPECT_FALSE(WriteMemoryRefused(r.p));
}

}  // namespace
}  // namespace cat940::testing
