// SPDX-License-Identifier: GPL-3.0-or-later
// The simulated scans' commands and steps on their own: where the memory scan starts and how it
// ends, and the sweep's step, its top and its hold.

#include <gtest/gtest.h>

#include <string>

#include "link/formats.h"
#include "support/demo_fixture.h"

namespace cat940::testing {
namespace {

class SimulatedScansTest : public ::testing::Test {
 protected:
  void SetUp() override { demo.Start(); }
  DemoPanel demo;
  Panel& p = demo.p;
};

TEST_F(SimulatedScansTest, MemoryScanShowsTheChannelInUseFirstWithTheScanDigitOn) {
  p.MemBank = "3";
  p.MemChannel = "0";
  demo.Send("MS1;");
  std::string expected = demo.state().MemoryTable[30];
  expected[10] = '1';
  EXPECT_EQ(p.ReplyBuffer, expected);
  EXPECT_EQ(demo.state().ScanIndex, 30);
  EXPECT_EQ(demo.state().ScanFirstStep, 0);
}

TEST_F(SimulatedScansTest, MemoryScanStopBringsBackTheSavedFunctionOnTheLastChannel) {
  p.FunctionCode = 1;
  demo.Send("MS1;");
  p.FunctionCode = 2;  // as the status display decodes the memory replies
  p.MemChannel = "4";
  demo.state().ScanTick = 120;
  demo.Send("MS0;");
  EXPECT_EQ(p.FunctionCode, 1);
  EXPECT_EQ(demo.state().ScanTick, 0);
  EXPECT_EQ(demo.state().VfoState[0][39], '4');
  EXPECT_EQ(demo.state().VfoState[1][39], '4');
  EXPECT_EQ(p.ReplyBuffer, demo.state().VfoState[1]);
}

TEST_F(SimulatedScansTest, SweepStepsUpToTheTopItselfThenStartsAgainAtTheBottom) {
  demo.state().ProgScanStart = "1000000";
  demo.state().ProgScanEnd = "1000006";
  p.ProgScanOn = true;
  demo.Send("SC1;");
  EXPECT_EQ(SliceOf(p.ReplyBuffer, kFreqDigitsSlice), "1000003");
  for (const char* next : {"1000006", "1000000", "1000003"}) {
    demo.sim.ProgramScanStep(p);
    EXPECT_EQ(p.FreqDigits, next);
    EXPECT_EQ(SliceOf(p.ReplyBuffer, kFreqDigitsSlice), next);
  }
  p.HoldOn = true;
  demo.sim.ProgramScanStep(p);
  EXPECT_EQ(p.FreqDigits, "1000003");
}

TEST_F(SimulatedScansTest, ScanOffCommandLeavesTheSweptReplyAlone) {
  const std::string reply = p.ReplyBuffer;
  demo.Send("SC0;");
  EXPECT_EQ(p.ReplyBuffer, reply);
}

}  // namespace
}  // namespace cat940::testing
