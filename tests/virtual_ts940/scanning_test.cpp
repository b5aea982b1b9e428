// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "link/formats.h"
#include "virtual_ts940/scanning.h"
#include "virtual_ts940/virtual_ts940.h"

namespace cat940 {
namespace {

// Runs the memory and program scans on simulated time: AdvanceTo takes a time counted from the
// start, not an interval, and the status reply or the state then shows where the scan stands.
// Scans are started and stopped with the same text commands as other settings, and reading the
// status between steps does not disturb them.
std::string StatusOf(VirtualTs940& rig) {
  rig.Feed(kStatusQuery);
  return rig.TakeOutput();
}

TEST(VirtualTs940Scans, MemoryScanStepsThroughTheBanksStoredChannels) {
  VirtualTs940 rig;
  rig.Feed("MC200;MS1;");  // bank 2 holds channels 0 and 1 only
  std::string reply = StatusOf(rig);
  EXPECT_EQ(CharAt(reply, reply::kMemScan), '1');
  EXPECT_EQ(CharAt(reply, reply::kFunction), '2');
  EXPECT_EQ(SliceOf(reply, kFreqDigitsSlice), "2960000");
  // The channel after each step: the empty channels 2 to 9 are passed over.
  const std::string after_steps = "01010";
  for (int step = 1; step < static_cast<int>(after_steps.size()); ++step) {
    SCOPED_TRACE(step);
    // One millisecond before the step is due the previous channel must still show, which pins the
    // dwell time exactly.
    rig.AdvanceTo(step * kMemoryScanDwellMs - 1);
    EXPECT_EQ(CharAt(StatusOf(rig), reply::kChannel), after_steps[step - 1]);
    rig.AdvanceTo(step * kMemoryScanDwellMs);
    reply = StatusOf(rig);
    EXPECT_EQ(CharAt(reply, reply::kChannel), after_steps[step]);
  }
  EXPECT_EQ(SliceOf(reply, kFreqDigitsSlice), "2960000");
}

TEST(VirtualTs940Scans, HoldStopsTheStepsAndStoppingGivesTheFunctionBack) {
  VirtualTs940 rig;
  rig.Feed("MS1;");
  rig.AdvanceTo(kMemoryScanDwellMs);
  EXPECT_EQ(rig.state().channel, 1);
  rig.Feed("HD1;");
  rig.AdvanceTo(10 * kMemoryScanDwellMs);
  EXPECT_EQ(rig.state().channel, 1);
  rig.Feed("HD0;");
  // Nine dwell times passed on hold, yet only one step follows, from channel 1 to 2: held time is
  // not made up.
  rig.AdvanceTo(11 * kMemoryScanDwellMs);
  EXPECT_EQ(rig.state().channel, 2);
  rig.Feed("MS0;");
  const std::string reply = StatusOf(rig);
  EXPECT_EQ(CharAt(reply, reply::kMemScan), '0');
  EXPECT_EQ(CharAt(reply, reply::kHold), '0');
  EXPECT_EQ(CharAt(reply, reply::kFunction), '0');
  EXPECT_EQ(SliceOf(reply, kFreqDigitsSlice), "1420000");
}

TEST(VirtualTs940Scans, ProgramScanSweepsBetweenChannelsNineAndZero) {
  VirtualTs940 rig;
  // Bank 1: channel 9 is 14 000.00 kHz, channel 0 is 14 350.00 kHz; VFO A starts at 14 200.00.
  rig.Feed("SP1;SC1;");
  std::string reply = StatusOf(rig);
  EXPECT_EQ(CharAt(reply, reply::kProgScan), '1');
  // Starting the program scan has switched off the split set just before it.
  EXPECT_EQ(CharAt(reply, reply::kSplit), '0');
  rig.AdvanceTo(100 * kProgramScanStepMs);
  EXPECT_EQ(SliceOf(StatusOf(rig), kFreqDigitsSlice), "1420100");  // 100 steps of 10 Hz
  rig.Feed("FA00014349990;");
  // Step 101 reaches 14 350 000 Hz, which still belongs to the range; step 102 would pass it and
  // so restarts at 14 000 000 Hz.
  rig.AdvanceTo(102 * kProgramScanStepMs);
  EXPECT_EQ(SliceOf(StatusOf(rig), kFreqDigitsSlice), "1400000");  // past the top: from the bottom
  rig.Feed("SC0;");
  rig.AdvanceTo(500 * kProgramScanStepMs);
  EXPECT_EQ(SliceOf(StatusOf(rig), kFreqDigitsSlice), "1400000");
}

TEST(VirtualTs940Scans, ProgramScanSweepsItsVfoAndNeverAMemoryChannel) {
  VirtualTs940 rig;
  // Memory operation chosen while the scan runs: the channel keeps what it holds.
  rig.Feed("MC102;SC1;FN2;");
  EXPECT_TRUE(rig.state().program_scan);
  const long long stored = rig.state().memory(1, 2).freq_hz;
  rig.AdvanceTo(50 * kProgramScanStepMs);
  EXPECT_EQ(rig.state().memory(1, 2).freq_hz, stored);
  // The sweep goes on in VFO A although memory operation is selected.
  EXPECT_EQ(rig.state().vfo_a.freq_hz, 14'200'000 + 50 * kProgramScanStepHz);
}

TEST(VirtualTs940Scans, ProgramScanNeedsBothLimitsAndAVfo) {
  const char* refused[] = {"MC300;SC1;", "FN2;SC1;", "MS1;SC1;"};
  for (const char* commands : refused) {
    SCOPED_TRACE(commands);
    VirtualTs940 rig;
    rig.Feed(commands);
    // A single "?;" means that only SC1 was refused and the command before it was accepted.
    EXPECT_EQ(rig.TakeOutput(), "?;");
    EXPECT_FALSE(rig.state().program_scan);
  }
}

}  // namespace
}  // namespace cat940
