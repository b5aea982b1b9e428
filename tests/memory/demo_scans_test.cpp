// SPDX-License-Identifier: GPL-3.0-or-later
// cat940demo's scan keys on its simulated transceiver, with the demo's own idle passes: the
// memory scan one channel per 250 passes inside the bank, its hold and its end; the program
// scan's 30 Hz sweep between channels 9 and 0 of the bank, its hold, the offsets and split it
// sets aside, and the sweep refused after F9 stored channel 0 below channel 9.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "control/key_dispatch.h"
#include "control/main_loop.h"
#include "demo/simulated_transceiver.h"
#include "link/formats.h"
#include "memory/memory_keys.h"
#include "panel/operations.h"
#include "platform/presenter.h"
#include "screen/screen_routines.h"
#include "support/scripted_keyboard.h"

namespace cat940::testing {
namespace {

constexpr int kF6 = 64, kF7 = 65, kF8 = 66, kF9 = 67;
constexpr int kBright = 15;

// Runs a check at every screen update: before every pause count and key poll.
class WatchingPresenter final : public Presenter {
 public:
  void Present(const CellGrid&) override {
    if (each) each();
  }
  std::function<void()> each;
};

// The demo after start-up and its first idle passes: VFO A at 3.762.50 LSB, bank 1, channel 8.
// With 0 passes a key reaches its handler before the first idle pass, as a key typed at once can.
struct Demo {
  explicit Demo(int first_passes = 2) {
    p.simulation = &sim;
    DrawFrame(p);
    sim.Connect(p);
    Passes(first_passes);
  }
  void Press(int code) {
    p.KeyText = ExtendedKey(code);
    DispatchKey(p);
  }
  void Passes(int n) {
    for (int i = 0; i < n; ++i) DemoIdlePass(p);
  }
  void Command(const std::string& command) {
    p.CommandText = command;
    sim.SendCommand(p);
  }
  // Bank and channel as F5 and F3 leave them in both VFOs; the next pass shows them.
  void Select(int bank, int channel) {
    for (int vfo : {SimulatedState::kVfoA, SimulatedState::kVfoB}) {
      SetCharAt(sim.state().VfoState[vfo], reply::kBank, static_cast<char>('0' + bank));
      SetCharAt(sim.state().VfoState[vfo], reply::kChannel, static_cast<char>('0' + channel));
    }
    Passes(2);
  }
  // What a memory-scan step shows of a slot: the channel with the memory-scan digit on.
  std::string ScanReply(int slot) {
    std::string reply = sim.state().MemoryTable[slot];
    SetCharAt(reply, reply::kMemScan, '1');
    return reply;
  }
  std::string Text(int row, int column, int length) const {
    return p.screen.Text(row, column, length);
  }
  int Colour(int row, int column) const {
    const Cell& c = p.screen.At(row, column);
    return c.foreground + (c.blink ? 16 : 0);
  }
  std::string Field() const { return Text(5, 27, 10); }

  VirtualClock clock;
  ScriptedKeyboard keyboard{clock};
  WatchingPresenter presenter;
  CountingBell bell;
  SimulatedTransceiver sim;
  Panel p{Program::kDemo, Platform{keyboard, clock, presenter, bell}, sim};
};

// FreqText of a frequency in units of 10 Hz (from 1 MHz up).
std::string Shown(long long tens) {
  const std::string text = std::to_string(tens / 100000) + "." +
                           ZeroPadded(tens / 100 % 1000, 3) + "." + ZeroPadded(tens % 100, 2);
  return std::string(10 - text.size(), ' ') + text;
}

struct StartCase {
  int channel;
  int first_slot;
  int second_slot;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << "channel " << c.channel; }

class MemoryScanStartTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(MemoryScanStartTest, TheFirstStepShowsTheChannelInUseAndTheNextFollows250PassesLater) {
  const StartCase& c = GetParam();
  Demo d;
  if (c.channel != 8) d.Select(1, c.channel);
  d.Press(kF7);
  EXPECT_EQ(d.p.ReplyBuffer, d.ScanReply(c.first_slot));
  d.Passes(249);
  EXPECT_EQ(d.p.ReplyBuffer, d.ScanReply(c.first_slot));
  d.Passes(1);
  EXPECT_EQ(d.p.ReplyBuffer, d.ScanReply(c.second_slot));
  EXPECT_EQ(d.Text(4, 42, 1), std::to_string(c.second_slot % 10));
}

// Channel 0 shows itself first, like every other channel.
INSTANTIATE_TEST_SUITE_P(Channels, MemoryScanStartTest,
                         ::testing::Values(StartCase{8, 18, 19}, StartCase{9, 19, 10},
                                           StartCase{0, 10, 11}, StartCase{2, 12, 13}),
                         [](const auto& info) { return "Channel" + std::to_string(info.param.channel); });

TEST(DemoMemoryScan, StepsThroughTheBankAndWrapsAt9) {
  Demo d;
  d.Press(kF7);
  d.Passes(1);
  EXPECT_EQ(d.Text(7, 46, 3), "M/S");
  EXPECT_EQ(d.Text(15, 15, 44), "Only F7 or F8 will be accepted at this time!");
  EXPECT_EQ(d.Text(4, 25, 12), "MEMORY BANK ");
  EXPECT_EQ(d.Text(4, 42, 1), "8");
  EXPECT_EQ(d.Field(), "  7.240.50");
  const struct {
    int slot;
    const char* field;
  } steps[] = {{19, "  3.754.00"}, {10, "  3.756.00"}, {11, "  3.507.00"}, {12, "  3.560.00"}};
  for (const auto& step : steps) {
    d.Passes(250);
    EXPECT_EQ(d.p.ReplyBuffer, d.ScanReply(step.slot));
    EXPECT_EQ(d.Field(), step.field);
    EXPECT_EQ(d.Text(4, 37, 1), "1");  // the bank never changes
    EXPECT_EQ(d.Text(4, 42, 1), std::to_string(step.slot % 10));
  }
}

TEST(DemoMemoryScan, StoppingBringsBackTheVfoWithTheLastScannedChannel) {
  Demo d;
  d.Press(kF7);
  d.Passes(4 * 250 + 100);  // 8, 9, 0, 1, 2 and part of the next count
  ASSERT_EQ(d.p.ReplyBuffer, d.ScanReply(12));
  d.Press(kF7);
  EXPECT_EQ(d.sim.state().VfoState[0][39], '2');
  EXPECT_EQ(d.sim.state().VfoState[1][39], '2');
  EXPECT_EQ(d.p.ReplyBuffer, d.sim.state().VfoState[0]);
  EXPECT_EQ(d.p.FunctionCode, 0);
  EXPECT_EQ(d.sim.state().ScanTick, 0);
  for (int row = 14; row <= 16; ++row) EXPECT_EQ(d.Text(row, 1, 80), std::string(80, ' '));

  d.Passes(2);
  EXPECT_FALSE(d.p.MemScanOn);
  EXPECT_FALSE(d.p.MemoryModeOn);
  EXPECT_EQ(d.Text(4, 25, 12), " VFO-A      ");
  EXPECT_EQ(d.Text(4, 42, 1), "2");
  EXPECT_EQ(d.Text(7, 46, 3), "   ");
  EXPECT_EQ(d.Field(), "  3.762.50");
}

// The scan's first reply is then the first status decoded in the main loop; VFO A stays the VFO
// in use all the same, in the box during the scan, after it and in the program scan that follows.
TEST(DemoMemoryScan, StartedBeforeTheFirstIdlePassItEndsOnVfoA) {
  Demo d(0);
  d.Press(kF7);
  d.Passes(2 * 250);  // 8, 9, 0
  EXPECT_EQ(d.Text(4, 53, 16), "V-A  3.762.50 LS");
  d.Press(kF7);
  d.Passes(2);
  EXPECT_EQ(d.p.FunctionCode, 0);
  EXPECT_EQ(d.Text(4, 25, 12), " VFO-A      ");
  EXPECT_EQ(d.Field(), "  3.762.50");

  d.Press(kF6);
  d.Passes(10);
  d.Press(kF6);
  d.Passes(2);
  EXPECT_EQ(d.Text(4, 25, 12), " VFO-A      ");
  EXPECT_EQ(d.Field(), "  3.762.50");
  EXPECT_EQ(d.Text(5, 53, 16), "V-A  3.762.50 LS");
}

TEST(DemoMemoryScan, HoldStopsTheCountWhereItStands) {
  Demo d;
  d.Press(kF7);
  d.Passes(100);
  d.Press(kF8);
  EXPECT_TRUE(d.p.HoldOn);
  EXPECT_EQ(d.p.ReplyBuffer[6], '1');
  EXPECT_EQ(d.Text(7, 55, 4), "Hold");
  d.Passes(500);
  EXPECT_EQ(d.p.ReplyBuffer.substr(7), d.ScanReply(18).substr(7));
  EXPECT_EQ(d.sim.state().ScanTick, 100);
  d.Press(kF8);
  EXPECT_FALSE(d.p.HoldOn);
  d.Passes(149);
  EXPECT_EQ(d.p.ReplyBuffer, d.ScanReply(18));
  d.Passes(1);
  EXPECT_EQ(d.p.ReplyBuffer, d.ScanReply(19));
}

TEST(DemoProgramScan, SweepsBank1In30HzStepsAndStartsAgainAtChannel9) {
  Demo d;
  d.Press(kF6);
  EXPECT_EQ(d.Text(14, 20, 44), "Only F6 or F8 will be accepted at this time.");
  EXPECT_EQ(d.Text(16, 17, 49), "Scanning between  3.754.00 Mhz and  3.756.00 Mhz.");
  EXPECT_EQ(d.Text(7, 23, 3), "LSB");
  EXPECT_EQ(d.Text(7, 50, 4), "Pg.S");
  for (int k = 1; k <= 66; ++k) {
    d.Passes(1);
    ASSERT_EQ(d.Field(), Shown(375400 + 3 * k)) << "pass " << k;
    ASSERT_EQ(d.Text(5, 56, 10), Shown(375400 + 3 * k)) << "pass " << k;
  }
  EXPECT_EQ(d.Field(), "  3.755.98");
  d.Passes(1);
  EXPECT_EQ(d.Field(), "  3.754.00");
  d.Passes(1);
  EXPECT_EQ(d.Field(), "  3.754.03");
  EXPECT_EQ(d.Text(7, 23, 3), "LSB");
}

TEST(DemoProgramScan, SweepsBank4AndItsEndShowsTheVfoAgain) {
  Demo d;
  d.Select(4, 8);
  d.Press(kF6);
  EXPECT_EQ(d.Text(16, 17, 49), "Scanning between 29.640.00 Mhz and 29.650.00 Mhz.");
  EXPECT_EQ(d.Text(11, 23, 2), "FM");
  EXPECT_EQ(d.Text(7, 23, 3), "   ");
  d.Passes(1);
  EXPECT_EQ(d.Field(), " 29.640.03");
  d.Passes(332);
  EXPECT_EQ(d.Field(), " 29.649.99");
  d.Passes(1);
  EXPECT_EQ(d.Field(), " 29.640.00");

  d.Press(kF6);
  EXPECT_FALSE(d.p.ProgScanOn);
  EXPECT_EQ(d.p.ReplyBuffer, d.sim.state().VfoState[0]);
  EXPECT_EQ(d.Text(7, 23, 3), "LSB");
  EXPECT_EQ(d.Text(11, 23, 2), "  ");
  EXPECT_EQ(d.Text(7, 50, 10), std::string(10, ' '));
  for (int row = 14; row <= 16; ++row) EXPECT_EQ(d.Text(row, 1, 80), std::string(80, ' '));
  d.Passes(2);
  EXPECT_EQ(d.Field(), "  3.762.50");
  EXPECT_EQ(d.Text(5, 56, 13), "  3.762.50 LS");
}

TEST(DemoProgramScan, HoldStopsTheSweepAndReleaseMovesIt30HzAtOnce) {
  Demo d;
  d.Press(kF6);
  d.Passes(5);
  d.Press(kF8);
  EXPECT_TRUE(d.p.HoldOn);
  EXPECT_EQ(d.Text(7, 55, 4), "Hold");
  d.Passes(3);  // the step made before the hold is shown, then nothing moves
  const std::string held = d.Field();
  EXPECT_EQ(held, Shown(375400 + 3 * 6));
  d.Passes(50);
  EXPECT_EQ(d.Field(), held);

  d.Press(kF8);
  EXPECT_FALSE(d.p.HoldOn);
  EXPECT_EQ(SliceOf(d.p.ReplyBuffer, kFreqDigitsSlice), ZeroPadded(375400 + 3 * 7, 7));
  d.Passes(1);
  EXPECT_EQ(d.Field(), Shown(375400 + 3 * 7));
  d.Passes(1);
  EXPECT_EQ(d.Field(), Shown(375400 + 3 * 8));
}

TEST(DemoProgramScan, RitIsOffDuringTheSweepAndBackAfterIt) {
  Demo d;
  d.p.OffsetValue = 1230;
  d.Command("RT1;");
  d.Passes(2);
  ASSERT_TRUE(d.p.RitOn);
  ASSERT_EQ(d.Field(), "  3.763.73");

  d.Press(kF6);
  EXPECT_FALSE(d.p.RitOn);
  EXPECT_EQ(d.Text(4, 44, 7), std::string(7, ' '));
  EXPECT_EQ(d.Text(7, 60, 7), std::string(7, ' '));
  d.Passes(1);
  EXPECT_EQ(d.Field(), "  3.754.03");  // no offset in the swept frequency
  d.Passes(10);

  d.Press(kF6);
  EXPECT_TRUE(d.p.RitOn);
  EXPECT_FALSE(d.sim.state().ProgScanSavedRit);
  for (const auto& [row, column] : {std::pair{4, 44}, std::pair{7, 60}, std::pair{19, 50}}) {
    EXPECT_EQ(d.Text(row, column, 3), "RIT");
    EXPECT_EQ(d.Colour(row, column), kBright);
  }
  d.Passes(2);
  EXPECT_EQ(d.Field(), "  3.763.73");
}

TEST(DemoProgramScan, SplitStaysOffInBothVfosAfterTheScan) {
  Demo d;
  d.Command("SP1;");
  d.Passes(2);
  ASSERT_TRUE(d.p.SplitOn);

  d.Press(kF6);
  EXPECT_FALSE(d.p.SplitOn);
  EXPECT_EQ(d.Text(7, 34, 6), std::string(6, ' '));
  EXPECT_EQ(d.sim.state().VfoState[0][44], '0');
  EXPECT_EQ(d.sim.state().VfoState[1][44], '0');
  d.Passes(20);
  d.Press(kF6);
  d.Passes(2);
  EXPECT_FALSE(d.p.SplitOn);
  EXPECT_EQ(d.Text(7, 34, 5), "     ");
  EXPECT_EQ(d.sim.state().VfoState[0][44], '0');
  EXPECT_EQ(d.sim.state().VfoState[1][44], '0');
}

TEST(DemoProgramScan, AChannelZeroStoredBelowChannelNineIsRefusedFor1500Counts) {
  Demo d;
  // F9 stores a new channel 0 of bank 1 at 3 700.00 kHz LSB, below channel 9's 3 754.00.
  for (const char* key : {"n", "1", "0", "3", ".", "7", "\r", "1"}) d.keyboard.Type(key);
  d.Press(kF9);
  ASSERT_EQ(SliceOf(d.sim.state().MemoryTable[10], kReplyFrequencySlice), "00003700000");
  const std::string message = "Channel 9 or 10 does not have proper Frequency information!";
  std::optional<std::int64_t> first;
  std::int64_t last = 0;
  d.presenter.each = [&] {
    if (d.Text(15, 10, static_cast<int>(message.size())) != message) return;
    if (!first) first = d.clock.NowMs();
    last = d.clock.NowMs();
  };

  d.Press(kF6);

  ASSERT_TRUE(first.has_value());
  EXPECT_GE(last - *first, 1499);
  EXPECT_LE(last - *first, 1500);
  EXPECT_FALSE(d.p.ProgScanOn);
  EXPECT_FALSE(d.p.HoldOn);
  EXPECT_EQ(d.p.ReplyBuffer[6], '0');
  EXPECT_EQ(d.Text(7, 23, 3), "LSB");  // the mode from before
  EXPECT_EQ(d.Text(7, 50, 10), std::string(10, ' '));
  for (int row = 14; row <= 16; ++row) EXPECT_EQ(d.Text(row, 1, 80), std::string(80, ' '));
  d.Passes(5);
  EXPECT_EQ(d.Field(), "  3.762.50");  // no sweep
}

TEST(DemoScans, EachScanKeyIsRefusedDuringTheOtherScan) {
  Demo d;
  d.Press(kF6);
  d.Passes(3);
  const std::string reply = d.p.ReplyBuffer;
  d.Press(kF7);
  EXPECT_FALSE(d.p.MemScanOn);
  EXPECT_EQ(d.p.ReplyBuffer, reply);
  d.Press(kF6);

  d.Passes(2);
  d.Press(kF7);
  d.Passes(1);
  ASSERT_TRUE(d.p.MemScanOn);
  d.Press(kF6);
  EXPECT_FALSE(d.p.ProgScanOn);
  EXPECT_EQ(d.Text(16, 17, 8), std::string(8, ' '));
}

}  // namespace
}  // namespace cat940::testing
