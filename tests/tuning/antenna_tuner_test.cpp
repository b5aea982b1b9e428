// SPDX-License-Identifier: GPL-3.0-or-later
// The antenna tuner sequence: its screen, its command order and timing, the 91-pass animation,
// A ending it at once, other keys consumed, and TunerActive for its whole length.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/formats.h"
#include "platform/keyboard.h"
#include "tuning/key_rig.h"

namespace cat940::testing {
namespace {

const std::string kNotRepresented = "  Graphics display does not represent the transceiver tuning!!";

// cat940's commands take their time on the line; the demo's none.
std::int64_t LineTime(const KeyRig& rig, std::size_t chars) {
  return rig.p.demo() ? 0 : FakeTransceiver::LineTimeMs(chars + 1);
}

TEST(TuneAntenna, StartsKeysAnimatesForSevenCyclesAndReturnsToReceive) {
  for (Program program : kBothPrograms) {
    KeyRig rig(program);
    rig.p.VfoAText = "  3.762.50";
    rig.p.VfoAModeTag = " LS";
    rig.p.VfoBText = " 14.140.00";
    rig.p.VfoBModeTag = " US";
    const std::int64_t tx_sent = LineTime(rig, 4) + 50 + LineTime(rig, 3);
    // In the first cycle after phase 6, at the start of the second after phase 1, and at the
    // end of the seventh, just before the sequence closes.
    rig.presenter.TakeAt(tx_sent + 5 * 40 + 20);
    rig.presenter.TakeAt(tx_sent + 12 * 40 + 20);
    rig.presenter.TakeAt(tx_sent + 7 * 12 * 40 - 1);
    rig.Press("A");

    const std::vector<TimedCommand> sent = rig.Sent();
    ASSERT_EQ(sent.size(), 3u) << NameOf(program);
    EXPECT_EQ(sent[0].command, "AT1;");
    EXPECT_EQ(sent[1].command, "TX;");
    EXPECT_EQ(sent[2].command, "RX;");
    EXPECT_EQ(sent[1].at_ms - sent[0].at_ms, 50 + LineTime(rig, 3)) << NameOf(program);
    EXPECT_EQ(sent[2].at_ms - sent[1].at_ms, 7 * 12 * 40 + LineTime(rig, 3)) << NameOf(program);

    // While it runs.
    EXPECT_EQ(rig.TextThen(7, 26, 4), "Tune");
    EXPECT_EQ(rig.ColourThen(7, 26), 15);
    EXPECT_EQ(rig.TextThen(12, 60, 4), "AT.T");
    EXPECT_EQ(rig.TextThen(22, 35, 8), "ANT.TUNE");
    EXPECT_EQ(rig.ColourThen(22, 35), 15);
    EXPECT_EQ(rig.TextThen(14, 5, 6), "NOTE!!");
    EXPECT_EQ(rig.ColourThen(14, 5), 15);
    EXPECT_EQ(rig.TextThen(14, 11, static_cast<int>(kNotRepresented.size())), kNotRepresented);
    EXPECT_EQ(rig.ColourThen(14, 13), 13);
    EXPECT_EQ(rig.TextThen(4, 53, 17), "  ANTENNA TUNER  ");
    EXPECT_EQ(rig.ColourThen(4, 55), 15);
    EXPECT_EQ(rig.TextThen(16, 30, 21), "USE \"A\" TO TERMINATE!");
    EXPECT_EQ(rig.ColourThen(16, 30), 15);
    EXPECT_EQ(rig.TextThen(7, 7, 4), "SEND");
    EXPECT_EQ(rig.ColourThen(7, 7), 15);
    EXPECT_EQ(rig.TextThen(11, 7, 3), "   ");
    EXPECT_EQ(rig.TextThen(5, 53, 17), "   TUNING        ");
    EXPECT_EQ(rig.ColourThen(5, 56), 7);
    EXPECT_EQ(rig.TextThen(5, 53, 17, 1), "   T             ");
    EXPECT_EQ(rig.TextThen(5, 53, 17, 2), "   TUNING... !!  ");

    // Afterwards.
    EXPECT_FALSE(rig.p.TunerActive);
    EXPECT_FALSE(rig.p.TransmitOn);
    EXPECT_EQ(rig.Text(7, 7, 4), "    ");
    EXPECT_EQ(rig.Text(11, 7, 3), "RCV");
    EXPECT_EQ(rig.Text(7, 26, 6), "      ");
    EXPECT_EQ(rig.Text(12, 60, 4), "    ");
    EXPECT_EQ(rig.Text(22, 35, 8), "ANT.TUNE");
    EXPECT_EQ(rig.Colour(22, 35), 7);
    for (int row = 14; row <= 16; ++row) EXPECT_EQ(rig.p.screen.RowText(row), std::string(80, ' '));
    EXPECT_EQ(rig.Text(4, 53, 16), "V-B 14.140.00 US");
    EXPECT_EQ(rig.Text(5, 53, 17), "V-A  3.762.50 LS ");
    EXPECT_EQ(rig.p.screen.Colour(), 7);
  }
}

TEST(TuneAntenna, TunerActiveHoldsForTheWholeSequence) {
  KeyRig rig(Program::kLive);
  std::vector<bool> seen;
  for (std::int64_t t : {1, 60, 1000, 3400}) {
    rig.line.At(t, [&] { seen.push_back(rig.p.TunerActive); });
  }
  rig.Press("A");
  EXPECT_EQ(seen, (std::vector<bool>{true, true, true, true}));
  EXPECT_FALSE(rig.p.TunerActive);
}

TEST(TuneAntennaInterrupt, AEndsTheAnimationAtOnce) {
  for (Program program : kBothPrograms) {
    for (const char* key : {"A", "a"}) {
      KeyRig rig(program);
      const std::int64_t tx_sent = LineTime(rig, 4) + 50 + LineTime(rig, 3);
      rig.keyboard.TypeAt(500, key);
      rig.Press("A");
      const std::vector<TimedCommand> sent = rig.Sent();
      ASSERT_EQ(sent.size(), 3u);
      EXPECT_EQ(sent[2].command, "RX;");
      // The key is read after the character on screen when it came.
      const std::int64_t read_at = tx_sent + ((500 - tx_sent) / 40 + 1) * 40;
      EXPECT_EQ(sent[2].at_ms, read_at + LineTime(rig, 3)) << NameOf(program);
      EXPECT_FALSE(rig.p.TunerActive);
      EXPECT_EQ(rig.Text(11, 7, 3), "RCV");
      EXPECT_EQ(rig.p.screen.RowText(16), std::string(80, ' '));
    }
  }
}

TEST(TuneAntennaInterrupt, OtherKeysAreConsumedWithoutEffect) {
  for (Program program : kBothPrograms) {
    KeyRig rig(program);
    // F7 is character 0 and "A" (65): an extended key, not the letter.
    const std::vector<std::string> keys = {"x", "R", "*", ExtendedKey(65), "Q", ExtendedKey(72)};
    std::int64_t at = 300;
    for (const std::string& key : keys) rig.keyboard.TypeAt(at += 200, key);
    rig.Press("A");
    EXPECT_EQ(rig.Commands(), (std::vector<std::string>{"AT1;", "TX;", "RX;"})) << NameOf(program);
    EXPECT_EQ(rig.keyboard.keys_left(), 0u);
    EXPECT_FALSE(rig.p.RitOn);
    EXPECT_FALSE(rig.p.TransmitOn);
  }
}

TEST(TuneAntenna, TheDemoKeysItsSimulatedTransmitterMeanwhile) {
  KeyRig rig(Program::kDemo);
  std::string stored_transmit;  // the stored reply's transmit digit, each 500 ms
  rig.presenter.each = [&] {
    if (rig.clock.NowMs() >= 500 * static_cast<std::int64_t>(stored_transmit.size() + 1)) {
      stored_transmit += CharAt(rig.sim.state().VfoState[0], reply::kTransmit);
    }
  };
  rig.Press("A");
  EXPECT_EQ(stored_transmit, "111111");  // 500 to 3000 ms of the 3410
  EXPECT_EQ(CharAt(rig.sim.state().VfoState[0], reply::kTransmit), '0');
  rig.DemoPass();
  EXPECT_FALSE(rig.p.TransmitOn);
  EXPECT_EQ(rig.Text(11, 7, 3), "RCV");
}

}  // namespace
}  // namespace cat940::testing
