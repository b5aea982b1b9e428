// SPDX-License-Identifier: GPL-3.0-or-later
// cat940's scan keys F6, F7 and F8 on the scripted transceiver, in virtual time: the program
// scan's two memory reads and its limit check, the refusal that puts everything back, the
// memory scan with split on, the hold, the lock-outs, and the dispatcher's filter during a scan.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "control/key_dispatch.h"
#include "control/main_loop.h"
#include "link/formats.h"
#include "link/pacing.h"
#include "memory/memory_keys.h"
#include "screen/screen_routines.h"
#include "support/panel_fixture.h"

namespace cat940::testing {
namespace {

constexpr int kF6 = 64, kF7 = 65, kF8 = 66, kUp = 72;
constexpr int kBright = 15, kNormal = 7, kMessage = 13, kBlinking = 31;

const std::string kProgramScanKeys = "Only F6 or F8 will be accepted at this time.";
const std::string kMemoryScanKeys = "Only F7 or F8 will be accepted at this time!";
const std::string kRefusal = "Channel 9 or 10 does not have proper Frequency information!";

// The transceiver's answer to a memory read: "MR0", bank, "0", channel, 11 digits of hertz, the
// mode and "00000;".
std::string MemoryRecord(int bank, int channel, long long hz, int mode) {
  return "MR0" + std::to_string(bank) + "0" + std::to_string(channel) + ZeroPadded(hz, 11) +
         std::to_string(mode) + "00000;";
}

// VFO A at 14.200.00 USB, memory bank 1.
StatusReply VfoA() { return StatusReply().Frequency(14'200'000).Mode(2).Function(0).Bank(1); }

// When a text was on screen: the first and the last step boundary at which it was seen, and its
// colour when first seen.
struct Sighting {
  std::optional<std::int64_t> first;
  std::int64_t last = 0;
  int colour = -1;
};

struct ScanRig : PanelRig {
  explicit ScanRig(const StatusReply& shown = VfoA()) {
    link.Connect(p);
    DrawFrame(p);
    p.RxPacingNormal = p.RxPacing = kRxPacingNormal;
    p.StartupPasses = 3;
    Show(shown);
    link.answers["MR0109;"] = MemoryRecord(1, 9, 14'000'000, 1);
    link.answers["MR0100;"] = MemoryRecord(1, 0, 14'350'000, 2);
  }
  // Two passes of the main loop: the frequency first, the flags and the status one pass later.
  void Show(const std::string& reply) {
    link.replies = {reply, reply};
    PollStatus(p);
    PollStatus(p);
    link.sent.clear();
  }
  void Press(int code) {
    p.KeyText = ExtendedKey(code);
    DispatchKey(p);
  }
  // Looks for the text at every step boundary of the next span_ms.
  Sighting& Watch(int row, int column, const std::string& text, std::int64_t span_ms) {
    const std::int64_t now = clock.NowMs();
    for (std::int64_t t = now; t <= now + span_ms; ++t) {
      link.At(t, [this, row, column, text] {
        if (Text(row, column, static_cast<int>(text.size())) != text) return;
        if (!sighting.first) {
          sighting.first = clock.NowMs();
          sighting.colour = Colour(row, column);
        }
        sighting.last = clock.NowMs();
      });
    }
    return sighting;
  }
  std::vector<std::string> Screen() const {
    std::vector<std::string> rows;
    for (int row = 1; row <= 25; ++row) rows.push_back(p.screen.RowText(row));
    return rows;
  }
  Sighting sighting;
};

const std::vector<std::string> kLimitReads = {"MR0109;", "MR0100;"};

TEST(ProgramScan, ReadsChannels9And0ShowsTheLimitsAndStartsTheScan) {
  ScanRig rig;
  const std::int64_t pressed = rig.clock.NowMs();
  rig.Press(kF6);

  EXPECT_EQ(rig.link.Commands(), (std::vector<std::string>{"MR0109;", "MR0100;", "SC1;"}));
  const auto& sent = rig.link.sent;
  // No reply is on its way, so the first read goes at once; each record (this rig answers at
  // once) is taken as soon as it is whole, and the next command follows.
  EXPECT_LE(sent[0].at_ms - pressed, FakeTransceiver::LineTimeMs(8) + 1);
  EXPECT_LE(sent[1].at_ms - sent[0].at_ms, FakeTransceiver::LineTimeMs(8) + 1);
  EXPECT_LE(sent[2].at_ms - sent[1].at_ms, FakeTransceiver::LineTimeMs(5) + 1);
  EXPECT_GE(rig.clock.NowMs() - sent[2].at_ms, 10);
  // The slower pacing from before the first read until right after the second.
  EXPECT_EQ(sent[0].rx_pacing, kRxPacingMemoryRead);
  EXPECT_EQ(sent[1].rx_pacing, kRxPacingMemoryRead);
  EXPECT_EQ(sent[2].rx_pacing, kRxPacingNormal);
  EXPECT_EQ(rig.p.RxPacing, kRxPacingNormal);

  EXPECT_TRUE(rig.p.ProgScanOn);
  EXPECT_EQ(rig.p.ScanLowText, " 14.000.00");
  EXPECT_EQ(rig.p.ScanHighText, " 14.350.00");
  EXPECT_EQ(rig.Text(14, 20, 44), kProgramScanKeys);
  EXPECT_EQ(rig.Colour(14, 20), kMessage);
  EXPECT_EQ(rig.Text(16, 17, 49), "Scanning between 14.000.00 Mhz and 14.350.00 Mhz.");
  EXPECT_EQ(rig.Colour(16, 17), kMessage);
  EXPECT_EQ(rig.Text(5, 56, 13), " 14.000.00 LS");  // the lower limit with channel 9's mode
  EXPECT_EQ(rig.Text(7, 23, 3), "LSB");
  EXPECT_EQ(rig.Text(8, 23, 3), "   ");
  EXPECT_EQ(rig.Text(7, 50, 4), "Pg.S");
  EXPECT_EQ(rig.Colour(7, 50), kBright);
  EXPECT_EQ(rig.Text(21, 21, 8), "PG. SCAN");
  EXPECT_EQ(rig.Colour(21, 21), kBright);
  // The frequency field keeps the frequency shown.
  EXPECT_EQ(rig.Text(5, 27, 10), " 14.200.00");
  EXPECT_EQ(rig.p.FreqDigits, "1420000");
  EXPECT_EQ(rig.p.FreqText, " 14.200.00");

  rig.link.sent.clear();
  rig.Press(kF6);
  EXPECT_EQ(rig.link.Commands(), std::vector<std::string>{"SC0;"});
  EXPECT_FALSE(rig.p.ProgScanOn);
  for (int row = 14; row <= 16; ++row) EXPECT_TRUE(rig.RowBlank(row)) << row;
  EXPECT_EQ(rig.Text(8, 23, 3), "USB");  // the mode from before F6
  EXPECT_EQ(rig.Text(7, 23, 3), "   ");
  EXPECT_EQ(rig.Text(7, 50, 10), std::string(10, ' '));
  EXPECT_EQ(rig.Colour(21, 21), kNormal);
}

TEST(ProgramScan, EqualLimitsAreAccepted) {
  ScanRig rig;
  rig.link.answers["MR0100;"] = MemoryRecord(1, 0, 14'000'000, 2);
  rig.Press(kF6);
  EXPECT_EQ(rig.link.Commands(), (std::vector<std::string>{"MR0109;", "MR0100;", "SC1;"}));
  EXPECT_EQ(rig.Text(16, 17, 49), "Scanning between 14.000.00 Mhz and 14.000.00 Mhz.");
}

struct RefusalCase {
  const char* name;
  std::optional<std::string> lower;  // the record channel 9's read brings, if any
  std::optional<std::string> upper;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class RefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(RefusalTest, RefusesForTwoSecondsAndPutsEverythingBack) {
  const RefusalCase& c = GetParam();
  ScanRig rig(VfoA().Rit(true));
  rig.link.answers.clear();
  if (c.lower) rig.link.answers["MR0109;"] = *c.lower;
  if (c.upper) rig.link.answers["MR0100;"] = *c.upper;
  const std::vector<std::string> before = rig.Screen();
  // Records that never come are each waited for up to their limit before the refusal.
  const Sighting& message = rig.Watch(15, 10, kRefusal, 5000);

  rig.Press(kF6);

  EXPECT_EQ(rig.link.Commands(), kLimitReads);  // and no SC1;
  ASSERT_TRUE(message.first.has_value());
  EXPECT_GE(message.last - *message.first, 1999);
  EXPECT_LE(message.last - *message.first, 2001);
  EXPECT_EQ(message.colour, kBright);
  EXPECT_FALSE(rig.p.ProgScanOn);
  EXPECT_TRUE(rig.p.RitOn);
  EXPECT_EQ(rig.p.ModeCode, 2);
  EXPECT_EQ(rig.p.RxPacing, kRxPacingNormal);
  // Everything as before F6: the scan indicators, the mode column, RIT highlighted again.
  EXPECT_EQ(rig.Screen(), before);
  EXPECT_EQ(rig.Colour(4, 44), kBright);
  EXPECT_EQ(rig.Colour(19, 50), kBright);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, RefusalTest,
    ::testing::Values(
        RefusalCase{"WrongOrder", MemoryRecord(1, 9, 14'350'000, 1), MemoryRecord(1, 0, 14'000'000, 2)},
        RefusalCase{"LowerEmpty", MemoryRecord(1, 9, 0, 0), MemoryRecord(1, 0, 14'350'000, 2)},
        RefusalCase{"UpperEmpty", MemoryRecord(1, 9, 14'000'000, 1), MemoryRecord(1, 0, 0, 0)},
        RefusalCase{"UpperNeverAnswers", MemoryRecord(1, 9, 14'000'000, 1), std::nullopt},
        RefusalCase{"LowerCutShort", std::string("MR01090001400"), MemoryRecord(1, 0, 14'350'000, 2)},
        RefusalCase{"LowerFrequencyGarbled", std::string("MR01090001#000000100000;"),
                    MemoryRecord(1, 0, 14'350'000, 2)},
        RefusalCase{"UpperModeGarbled", MemoryRecord(1, 9, 14'000'000, 1),
                    std::string("MR010000014350000" "\xb2" "00000;")},
        RefusalCase{"UpperWithoutItsSemicolon", MemoryRecord(1, 9, 14'000'000, 1),
                    std::string("MR010000014350000200000")},
        RefusalCase{"UpperFromAnotherChannel", MemoryRecord(1, 9, 14'000'000, 1),
                    MemoryRecord(1, 9, 14'350'000, 2)},
        RefusalCase{"NoAnswers", std::nullopt, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProgramScan, LimitsAreReadFromWhereTheRecordBegins) {
  ScanRig rig;
  // Something left in front of each record, as a late piece of a status reply would be.
  rig.link.answers["MR0109;"] = "0000+00000" + MemoryRecord(1, 9, 7'000'000, 3);
  rig.link.answers["MR0100;"] = "00    ;" + MemoryRecord(1, 0, 7'300'000, 3);
  rig.Press(kF6);
  EXPECT_EQ(rig.p.ScanLowText, "  7.000.00");
  EXPECT_EQ(rig.p.ScanHighText, "  7.300.00");
  EXPECT_EQ(rig.link.Commands().back(), "SC1;");
}

struct OffsetCase {
  const char* name;
  StatusReply shown;
  int top_column, status_column, legend_row;
  const char* text;
};

void PrintTo(const OffsetCase& c, std::ostream* os) { *os << c.name; }

class OffsetTest : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(OffsetTest, TheScanHidesTheIndicatorAndItsEndHighlightsItAgain) {
  const OffsetCase& c = GetParam();
  ScanRig rig(c.shown);
  const bool rit = rig.p.RitOn, xit = rig.p.XitOn;
  rig.Press(kF6);
  // Both places of RIT and XIT blanked at once, both legend words normal.
  EXPECT_EQ(rig.Text(4, 44, 7), std::string(7, ' '));
  EXPECT_EQ(rig.Text(7, 60, 7), std::string(7, ' '));
  EXPECT_EQ(rig.Text(c.legend_row, 50, 3), c.text);
  EXPECT_EQ(rig.Colour(c.legend_row, 50), kNormal);
  // F6 never changes the flags in cat940.
  EXPECT_EQ(rig.p.RitOn, rit);
  EXPECT_EQ(rig.p.XitOn, xit);

  rig.Press(kF6);
  for (const auto& [row, column] : {std::pair{4, c.top_column}, std::pair{7, c.status_column},
                                    std::pair{c.legend_row, 50}}) {
    EXPECT_EQ(rig.Text(row, column, 3), c.text) << row << "," << column;
    EXPECT_EQ(rig.Colour(row, column), kBright) << row << "," << column;
  }
}

INSTANTIATE_TEST_SUITE_P(Offsets, OffsetTest,
                         ::testing::Values(OffsetCase{"Rit", VfoA().Rit(true), 44, 60, 19, "RIT"},
                                           OffsetCase{"Xit", VfoA().Xit(true), 48, 64, 20, "XIT"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MemoryScan, StartsWithSplitClearedAndNoSplitCommand) {
  ScanRig rig(VfoA().Split(true));
  ASSERT_EQ(rig.Text(7, 34, 5), "Split");
  rig.p.screen.Write(7, 39, "#");  // the scan's own blanks reach one column further
  rig.Press(kF7);

  EXPECT_EQ(rig.link.Commands(), std::vector<std::string>{"MS1;"});
  EXPECT_TRUE(rig.p.MemScanOn);
  EXPECT_FALSE(rig.p.SplitOn);
  EXPECT_EQ(rig.Text(7, 34, 6), std::string(6, ' '));
  EXPECT_EQ(rig.Text(10, 40, 5), std::string(5, ' '));
  EXPECT_EQ(rig.Colour(22, 50), kNormal);
  EXPECT_EQ(rig.Text(7, 46, 3), "M/S");
  EXPECT_EQ(rig.Colour(7, 46), kBright);
  EXPECT_EQ(rig.Colour(22, 6), kBright);
  EXPECT_EQ(rig.Text(15, 15, 44), kMemoryScanKeys);
  EXPECT_EQ(rig.Colour(15, 15), kMessage);

  // Stopping erases the message with 44 blanks, not the whole row.
  rig.p.screen.Write(15, 60, "#");
  rig.link.sent.clear();
  rig.Press(kF7);
  EXPECT_EQ(rig.link.Commands(), std::vector<std::string>{"MS0;"});
  EXPECT_FALSE(rig.p.MemScanOn);
  EXPECT_EQ(rig.Text(7, 46, 3), "   ");
  EXPECT_EQ(rig.Text(15, 15, 44), std::string(44, ' '));
  EXPECT_EQ(rig.Text(15, 60, 1), "#");
  EXPECT_EQ(rig.Colour(22, 6), kNormal);
}

TEST(ScanHold, HoldsAndReleasesARunningScan) {
  ScanRig rig;
  rig.Press(kF7);
  rig.link.sent.clear();

  rig.Press(kF8);
  EXPECT_TRUE(rig.p.HoldOn);
  EXPECT_EQ(rig.Text(7, 55, 4), "Hold");
  EXPECT_EQ(rig.Colour(7, 55), kBlinking);
  EXPECT_EQ(rig.Text(22, 21, 7), "S. HOLD");
  EXPECT_EQ(rig.Colour(22, 21), kBlinking);
  EXPECT_GE(rig.clock.NowMs() - rig.link.sent.back().at_ms, 10);

  rig.Press(kF8);
  EXPECT_FALSE(rig.p.HoldOn);
  EXPECT_EQ(rig.Text(7, 55, 4), "    ");
  EXPECT_EQ(rig.Colour(22, 21), kNormal);
  EXPECT_EQ(rig.link.Commands(), (std::vector<std::string>{"HD1;", "HD0;"}));

  // Stopping the memory scan also takes the hold indicator away.
  rig.Press(kF8);
  rig.Press(kF7);
  EXPECT_EQ(rig.Text(7, 55, 4), "    ");
  EXPECT_EQ(rig.Colour(22, 21), kNormal);
}

struct LockOutCase {
  const char* name;
  StatusReply shown;
  int key;
};

void PrintTo(const LockOutCase& c, std::ostream* os) { *os << c.name; }

class LockOutTest : public ::testing::TestWithParam<LockOutCase> {};

TEST_P(LockOutTest, RefusedKeyDoesNothingAtAll) {
  ScanRig rig(GetParam().shown);
  const PanelState before = rig.p;
  const std::vector<std::string> screen = rig.Screen();
  const std::int64_t pressed = rig.clock.NowMs();
  rig.Press(GetParam().key);
  EXPECT_TRUE(rig.link.sent.empty());
  EXPECT_EQ(rig.Screen(), screen);
  EXPECT_EQ(rig.p.MemScanOn, before.MemScanOn);
  EXPECT_EQ(rig.p.ProgScanOn, before.ProgScanOn);
  EXPECT_EQ(rig.p.HoldOn, before.HoldOn);
  EXPECT_EQ(rig.clock.NowMs(), pressed);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, LockOutTest,
    ::testing::Values(LockOutCase{"F7Locked", VfoA().Lock(true), kF7},
                      LockOutCase{"F7Transmitting", VfoA().Transmit(true), kF7},
                      LockOutCase{"F7LockedDuringTheScan", VfoA().Lock(true).MemScan(true), kF7},
                      LockOutCase{"F7TransmittingDuringTheScan",
                                  VfoA().Transmit(true).MemScan(true), kF7},
                      LockOutCase{"F6InTheMemoryFunction", VfoA().Function(2), kF6},
                      LockOutCase{"F6Locked", VfoA().Lock(true), kF6},
                      LockOutCase{"F6Transmitting", VfoA().Transmit(true), kF6},
                      LockOutCase{"F8WithoutAScan", VfoA(), kF8}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScanGuards, TheDemoAlsoRefusesEachScanDuringTheOther) {
  for (const Program program : {Program::kLive, Program::kDemo}) {
    PanelRig rig(program);
    const bool demo = program == Program::kDemo;
    rig.p.ProgScanOn = true;
    EXPECT_EQ(ToggleMemoryScanRefused(rig.p), demo);
    EXPECT_FALSE(ToggleHoldRefused(rig.p));
    rig.p.ProgScanOn = false;
    rig.p.MemScanOn = true;
    EXPECT_EQ(ToggleProgramScanRefused(rig.p), demo);
    EXPECT_FALSE(ToggleHoldRefused(rig.p));
  }
}

TEST(ScanDispatch, DuringAMemoryScanOnlyF7AndF8GetThrough) {
  ScanRig rig;
  rig.Press(kF7);
  rig.link.sent.clear();
  rig.Press(kF6);  // would read the limits
  rig.Press(kUp);  // would step the offset
  EXPECT_TRUE(rig.link.sent.empty());
  rig.Press(kF8);
  rig.Press(kF7);
  EXPECT_EQ(rig.link.Commands(), (std::vector<std::string>{"HD1;", "MS0;"}));
}

TEST(ScanDispatch, DuringAProgramScanOnlyF6AndF8GetThrough) {
  ScanRig rig;
  rig.Press(kF6);
  rig.link.sent.clear();
  rig.Press(kF7);  // would start the memory scan
  EXPECT_TRUE(rig.link.sent.empty());
  rig.Press(kF8);
  rig.Press(kF6);
  EXPECT_EQ(rig.link.Commands(), (std::vector<std::string>{"HD1;", "SC0;"}));
  // The end of the scan clears the hold too.
  EXPECT_FALSE(rig.p.HoldOn);
  EXPECT_EQ(rig.Text(7, 55, 4), "    ");
  EXPECT_EQ(rig.Colour(22, 21), kNormal);
}

}  // namespace
}  // namespace cat940::testing
