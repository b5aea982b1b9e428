// SPDX-License-Identifier: GPL-3.0-or-later
// The demonstration's start state, and the frequency field redrawn from a stored reply.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "demo/demo_data.h"
#include "demo/load_demo_state.h"
#include "support/demo_fixture.h"
#include "link/formats.h"
#include "support/case_names.h"

namespace cat940::testing {
namespace {

// Checks what LoadDemoState leaves in the panel and in the simulated state, then how the frequency
// field is redrawn from a stored reply. The first test calls the loader directly and compares
// fields, while the box test goes through Connect and reads the screen. The redraw tests call
// Start first, then change offset, flags or memory slot and call RedrawFromStoredReply with a
// function number, which selects the reply to show.
TEST(LoadDemoState, LeavesVfoAInUseWithBothVfosDecoded) {
  DemoPanel demo;
  Panel& p = demo.p;
  // Whatever was on before, the scans, hold and lock start off.
  p.ProgScanOn = p.LockOn = p.HoldOn = p.MemScanOn = true;

  LoadDemoState(p, demo.state());

  EXPECT_FALSE(p.ProgScanOn);
  EXPECT_FALSE(p.LockOn);
  EXPECT_FALSE(p.HoldOn);
  EXPECT_FALSE(p.MemScanOn);
  EXPECT_EQ(0, p.FunctionCode);
  EXPECT_EQ("1", p.MemBank);
  EXPECT_EQ("8", p.MemChannel);
  EXPECT_EQ(1, p.ModeCode);
  // Seven of the record's eleven digits: 00003762500 without its first three and its last one
  // gives 0376250, shown as 3.762.50.
  EXPECT_EQ("0376250", p.FreqDigits);
  EXPECT_EQ("  3.762.50", p.FreqText);
  EXPECT_EQ("  3.762.50", p.VfoAText);
  EXPECT_EQ(" LS", p.VfoAModeTag);
  EXPECT_EQ(" 14.140.00", p.VfoBText);
  EXPECT_EQ(" US", p.VfoBModeTag);
  EXPECT_EQ(2, p.StartupPasses);
  // The information record stays in ReplyBuffer until the first status query.
  EXPECT_EQ(kVfoARecord, p.ReplyBuffer);
  EXPECT_EQ("+00000010801000", p.StatusField);

  // The stored replies carry the three flag answers in front of the record, whereas ReplyBuffer
  // above holds the bare record.
  EXPECT_EQ(std::string(kPlainFlags) + std::string(kVfoARecord), demo.state().VfoState[0]);
  EXPECT_EQ(std::string(kPlainFlags) + std::string(kVfoBRecord), demo.state().VfoState[1]);
  EXPECT_TRUE(demo.state().VfoState[2].empty());
  // The canned channels begin at slot 10, so bank 0 has nothing to answer with.
  for (int slot = 0; slot < 10; ++slot) EXPECT_TRUE(demo.state().MemoryTable[slot].empty());
  for (const CannedChannel& c : kCannedChannels) {
    EXPECT_EQ(CannedMemoryReply(c), demo.state().MemoryTable[c.bank * 10 + c.channel]);
  }
}

TEST(LoadDemoState, DrawsTheVfoBoxWithVfoBAboveVfoA) {
  DemoPanel demo;
  demo.sim.Connect(demo.p);
  EXPECT_EQ("V-B 14.140.00 US", demo.p.screen.Text(4, 53, 16));
  EXPECT_EQ("V-A  3.762.50 LS", demo.p.screen.Text(5, 53, 16));
}

// The frequency field as the transceiver shows it: the RIT offset while receiving, the XIT
// offset while transmitting, the plain frequency otherwise.
struct ShownCase {
  bool rit;
  bool xit;
  bool transmit;
  // Ten characters with the leading blanks, because it is compared both with FreqText and with the
  // ten screen cells from column 27.
  const char* shown;
};

// googletest finds this function through the argument's namespace, so it must stay beside
// ShownCase.
void PrintTo(const ShownCase& c, std::ostream* os) {
  *os << "RIT " << c.rit << ", XIT " << c.xit << ", transmit " << c.transmit;
}

class RedrawTest : public ::testing::TestWithParam<ShownCase> {};

TEST_P(RedrawTest, ShowsTheStoredFrequencyWithTheOffsetThatApplies) {
  const ShownCase& c = GetParam();
  DemoPanel demo;
  demo.Start();
  Panel& p = demo.p;
  // 3762.50 kHz plus 1230 Hz is 3763.73 kHz, the shown value in the cases where the offset
  // applies.
  p.OffsetValue = 1230;
  p.RitOn = c.rit;
  p.XitOn = c.xit;
  p.TransmitOn = c.transmit;
  // Sets a colour other than white, so that the 7 expected at the end proves that the redraw sets
  // it.
  p.screen.SetColour(14);

  demo.sim.RedrawFromStoredReply(p, 0);

  EXPECT_EQ(c.shown, p.FreqText);
  // The offset changes the shown text alone; the digits keep the stored frequency.
  EXPECT_EQ("0376250", p.FreqDigits);
  EXPECT_EQ(c.shown, p.screen.Text(5, 27, 10));
  EXPECT_EQ(13, p.screen.At(5, 29).foreground);
  EXPECT_EQ(13, p.screen.At(5, 36).foreground);
  EXPECT_EQ(7, p.screen.Colour());
}

INSTANTIATE_TEST_SUITE_P(Offsets, RedrawTest,
                         ::testing::Values(ShownCase{true, false, false, "  3.763.73"},
                                           ShownCase{true, false, true, "  3.762.50"},
                                           ShownCase{false, true, true, "  3.763.73"},
                                           ShownCase{false, true, false, "  3.762.50"},
                                           ShownCase{false, false, false, "  3.762.50"}),
                         [](const auto& info) {
                           // Test names must be unique within the suite, and the offset together
                           // with the transmit state tells the five cases apart.
                           const ShownCase& c = info.param;
                           const char* offset = c.rit ? "Rit" : c.xit ? "Xit" : "NoOffset";
                           return std::string(offset) + (c.transmit ? "Transmitting" : "Receiving");
                         });

TEST(RedrawFromStoredReply, ReadsTheReplyOfTheGivenFunction) {
  DemoPanel demo;
  demo.Start();
  Panel& p = demo.p;
  demo.sim.RedrawFromStoredReply(p, 1);
  EXPECT_EQ(" 14.140.00", p.screen.Text(5, 27, 10));

  // The memory function's copy is still empty: the slot of bank 3, channel 5 stands in.
  p.MemBank = "3";
  p.MemChannel = "5";
  demo.sim.RedrawFromStoredReply(p, 2);
  EXPECT_EQ(" 14.152.00", p.screen.Text(5, 27, 10));
  // The function number passed in picks the reply without switching the panel to that function.
  EXPECT_EQ(0, p.FunctionCode);
}

}  // namespace
}  // namespace cat940::testing
