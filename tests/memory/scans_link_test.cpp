// SPDX-License-Identifier: GPL-3.0-or-later
// F6 over the real serial link against the virtual TS-940S (bank 1: channel 9 at 14 000.00 kHz
// CW, channel 0 at 14 350.00 kHz USB), with a status reply still arriving when F6 comes.

#include <gtest/gtest.h>

#include <string>

#include "link/formats.h"
#include "memory/memory_keys.h"
#include "panel/operations.h"
#include "support/serial_link_fixture.h"

namespace cat940::testing {
namespace {

constexpr std::string_view kStartReply = "LK0;HD0;MS0;IF0001420000000000+00000010002000    ;";

class ProgramScanOverTheLink : public ::testing::Test, public LinkFixture {
 protected:
  void SetUp() override {
    panel.StartupPasses = 3;
    panel.MemBank = "1";
    panel.ModeCode = 2;
    panel.FreqDigits = "1420000";
    panel.FreqText = " 14.200.00";
  }
  void ExpectTheBanksLimits() {
    EXPECT_EQ(panel.ScanLowText, " 14.000.00");
    EXPECT_EQ(panel.ScanHighText, " 14.350.00");
    EXPECT_EQ(panel.ModeCode, 3);  // channel 9's CW
    EXPECT_TRUE(panel.ProgScanOn);
    EXPECT_TRUE(rig.state().program_scan);
    EXPECT_EQ(panel.RxPacing, kRxPacingNormal);
  }
};

TEST_F(ProgramScanOverTheLink, AStatusReplyInFlightIsNotTakenForAMemoryRecord) {
  Send(panel, kStatusQuery);  // its answer is on its way when F6 comes
  ASSERT_GT(port.Waiting(), 0);
  ASSERT_LT(port.Waiting(), static_cast<int>(kStartReply.size()));
  ToggleProgramScan(panel);

  EXPECT_EQ(port.sent(), "LK;HD;MS;IF;\rMR0109;\rMR0100;\rSC1;\r");
  EXPECT_EQ(port.received().substr(0, kStartReply.size()), kStartReply);
  ExpectTheBanksLimits();
}

TEST_F(ProgramScanOverTheLink, AReplyInTwoPiecesFurtherApartThanThePacingIsLetInFirst) {
  const std::string_view first = kStartReply.substr(0, 25), second = kStartReply.substr(25);
  port.Arrive(first);
  // The second piece starts 25 ms after the first has ended, well past one pacing pause.
  const std::int64_t first_ends = clock.NowMs() + (25 * kCharacterTimeNs) / 1'000'000;
  port.ArriveAt(first_ends + 25, second);
  ToggleProgramScan(panel);

  EXPECT_EQ(port.received().substr(0, kStartReply.size()), kStartReply);
  ExpectTheBanksLimits();
}

}  // namespace
}  // namespace cat940::testing
