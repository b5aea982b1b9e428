// SPDX-License-Identifier: GPL-3.0-or-later
// F4, the VBT passband, in both programs: the mode check, the warning and the full picture, the
// new picture after a percentage with its command and notice, the remembered bars, the refused
// entries with their retry text, and leaving with an empty line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filters/filter_keys.h"
#include "filter_fixture.h"

namespace cat940::testing {
namespace {

// Drives the F4 key with scripted keystrokes in virtual time and checks the screen history, the
// commands sent and the state kept in the panel. The keystrokes are queued first, because the key
// press returns only when the handler has finished; the pictures in between are then read back
// from the history by time. A percentage shows up in two forms, as blocks in an eight-cell bar on
// each side of the centre and as a two-digit number in the command, and the tests check that the
// two agree.
constexpr std::string_view kPrompt = "What percentage of bandpass do you wish (1-100%) ? ";
constexpr std::string_view kVbtNotice =
    "The VBT TUNE CONTROL is locked. Use ^C to return to normal operation.";
constexpr std::string_view kWarning =
    "If the VBT control has been operated manually, the display may not be correct.";
const std::string kRetry = Blanks(18) + "TRY AGAIN!!!" + Blanks(31);

class Vbt : public ::testing::TestWithParam<Program> {
 protected:
  // GoogleTest sets the parameter before it constructs the fixture, so GetParam() may be used in
  // this initialiser. Tests that need another mode, or a fresh clock and command list for each
  // case, build their own FilterRig instead.
  FilterRig rig{GetParam(), kCw};
};

// The picture while the prompt waits: the title and centre line bright, both bars normal.
void ExpectPromptPicture(const CellGrid& g, int blocks) {
  EXPECT_EQ(TextOf(g, 4, 53, 17), "VBT     " + kCentre + Blanks(8));
  EXPECT_TRUE(AllInColour(g, 4, 53, 61, 15));
  // The centre stands in column 61 with eight cells on each side, and the bars grow outwards from
  // it: 4 blocks fill columns 57 to 60 and 62 to 65, and 8 blocks fill 53 to 60 and 62 to 69.
  EXPECT_EQ(TextOf(g, 5, 53, 17), Blanks(8 - blocks) + Shades(blocks) + kCentre + Shades(blocks) +
                                      Blanks(8 - blocks));
  EXPECT_TRUE(AllInColour(g, 5, 61 - blocks, 60, 7));
  EXPECT_EQ(ColourOf(g, 5, 61), 15);
  EXPECT_TRUE(AllInColour(g, 5, 62, 61 + blocks, 7));
  EXPECT_EQ(TextOf(g, 20, 21, 3), "VBT");
  EXPECT_EQ(ColourOf(g, 20, 21), 15);
  EXPECT_EQ(TextOf(g, 16, 10, static_cast<int>(kPrompt.size())), kPrompt);
}

TEST_P(Vbt, OutsideCwAndFskOnlyTheModeMessage) {
  for (int mode : {kLsb, kUsb, kFm, kAm}) {
    FilterRig r(GetParam(), mode);
    const std::string box = BoxInside(r.p.screen);
    const std::int64_t start = r.Now();
    r.Press(kF4);
    // The message is up for 1500 counts and its rows are blank again when Press returns, so it can
    // be seen only in the history, here at its last count.
    const CellGrid& shown = r.history.At(start + 1499);
    EXPECT_EQ(TextOf(shown, 15, 15, 55), "VBT tuning is only operational in the CW or FSK modes! ");
    EXPECT_TRUE(AllInColour(shown, 15, 15, 68, 15));
    EXPECT_EQ(BoxInside(shown), box);
    EXPECT_EQ(r.Now(), start + 1500);
    for (int row = 14; row <= 16; ++row) EXPECT_EQ(r.p.screen.RowText(row), Blanks(80)) << row;
    EXPECT_EQ(ColourOf(r.p.screen, 15, 15), 7);
    EXPECT_TRUE(r.Commands().empty());
    EXPECT_FALSE(r.p.VbtLocked);
  }
}

TEST_P(Vbt, FirstUseWarnsAndShowsTheFullPassbandThenFiftyPercent) {
  const std::string box = BoxInside(rig.p.screen);
  const std::string row1 = rig.p.screen.RowText(1);
  // The times are absolute. The line is due at 500, so the picture at 400 below is the one that
  // waits for an answer.
  rig.TypeLineAt(500, "50");
  rig.Press(kF4);

  const CellGrid& asking = rig.history.At(400);
  EXPECT_EQ(TextOf(asking, 14, 1, 78), kWarning);
  EXPECT_TRUE(AllInColour(asking, 14, 1, 78, 13));
  ExpectPromptPicture(asking, 8);
  EXPECT_EQ(TextOf(asking, 5, 53, 17), Shades(8) + kCentre + Shades(8));  // the box exactly full

  ASSERT_EQ(rig.Commands(), std::vector<std::string>{"VB15;"});
  // The new picture stays up for the 2000 counts after the command.
  const std::int64_t shown = rig.Now() - 2000;
  EXPECT_LE(rig.SentAt(0), shown);
  for (std::int64_t t : {shown, shown + 1999}) {
    const CellGrid& g = rig.history.At(t);
    EXPECT_EQ(TextOf(g, 5, 53, 17), Blanks(4) + Shades(4) + kCentre + Shades(4) + Blanks(4)) << t;
    // The whole bar is bright now, centre included; while the prompt waited, the blocks were in
    // the normal colour and only the centre was bright.
    EXPECT_TRUE(AllInColour(g, 5, 57, 65, 15)) << t;
    EXPECT_EQ(TextOf(g, 4, 53, 9), "VBT     " + kCentre);
    EXPECT_EQ(TextOf(g, 25, 1, 80), Blanks(2) + std::string(kVbtNotice) + Blanks(9));
    EXPECT_TRUE(AllInColour(g, 25, 3, 71, 13));
    for (int row = 14; row <= 16; ++row) EXPECT_EQ(g.RowText(row), Blanks(80)) << row;
    EXPECT_EQ(ColourOf(g, 20, 21), 7);
  }
  EXPECT_EQ(BoxInside(rig.p.screen), box);  // DrawVfoBox again
  EXPECT_EQ(rig.p.screen.RowText(1), row1);  // row 25 scrolled nothing
  EXPECT_EQ(TextOf(rig.p.screen, 25, 3, 69), kVbtNotice);  // the notice stays
  EXPECT_TRUE(rig.p.VbtLocked);
  EXPECT_EQ(rig.p.VbtBar, Shades(4));
  EXPECT_EQ(rig.p.screen.Colour(), 7);
  EXPECT_EQ(rig.bell.beeps, 0);
}

TEST_P(Vbt, WhileHeldStartsFromTheLastSettingWithoutTheWarning) {
  rig.TypeLineAt(500, "50");
  rig.Press(kF4);
  const std::int64_t again = rig.Now() + 100;
  // Queued before the press, or the handler would find no key to end on. The sleep below brings
  // the clock to `again`, so the picture at `again` + 200 falls between the key press and this
  // Enter.
  rig.keyboard.TypeAt(again + 300, kEnter);  // and leave it with an empty line
  rig.clock.SleepMs(100);
  rig.Press(kF4);
  const CellGrid& asking = rig.history.At(again + 200);
  EXPECT_EQ(asking.RowText(14), Blanks(80));
  ExpectPromptPicture(asking, 4);
  EXPECT_EQ(rig.Commands(), std::vector<std::string>{"VB15;"});
}

TEST_P(Vbt, AnEmptyLineLeavesWithNothingSent) {
  const std::string box = BoxInside(rig.p.screen);
  rig.keyboard.TypeAt(300, " ");
  rig.keyboard.TypeAt(300, kEnter);  // blanks alone are an empty entry
  rig.Press(kF4);
  EXPECT_TRUE(rig.Commands().empty());
  EXPECT_FALSE(rig.p.VbtLocked);
  EXPECT_EQ(BoxInside(rig.p.screen), box);
  for (int row = 14; row <= 16; ++row) EXPECT_EQ(rig.p.screen.RowText(row), Blanks(80)) << row;
  EXPECT_EQ(ColourOf(rig.p.screen, 20, 21), 7);
  EXPECT_EQ(rig.p.screen.RowText(25), Blanks(80));
  EXPECT_EQ(rig.p.screen.Colour(), 7);
}

TEST_P(Vbt, RefusedEntriesBeepShowTheRetryTextThenTheQuestionAgain) {
  // The retry text covers the prompt and the first ten typed characters.
  for (const char* entry : {"0", "abc", "101", "100.001", "-5", "1234567890", ",50"}) {
    FilterRig r(GetParam(), kCw);
    r.TypeLineAt(300, entry);
    // A refused entry asks again inside the same key press, so a good answer must follow for the
    // handler to finish. At 5000 the retry text has long gone and the question is back.
    r.TypeLineAt(5000, "50");
    r.Press(kF4);
    if (std::string(entry) == ",50") {  // everything from the comma on is ignored: empty
      EXPECT_TRUE(r.Commands().empty()) << entry;
      continue;
    }
    EXPECT_EQ(r.bell.beeps, 1) << entry;
    // The retry text comes up at the same count as the entry and is still there 1999 counts later;
    // by 2400 the prompt has replaced it, with the typed characters wiped.
    for (std::int64_t t : {300, 2299}) {
      EXPECT_EQ(r.history.At(t).Text(16, 10, 61), kRetry) << entry << " at " << t;
    }
    const CellGrid& again = r.history.At(2400);
    EXPECT_EQ(again.Text(16, 10, 61), std::string(kPrompt) + Blanks(10)) << entry;
    EXPECT_EQ(again.Text(14, 1, 78), kWarning) << entry;
    EXPECT_EQ(r.Commands(), std::vector<std::string>{"VB15;"}) << entry;
  }
}

TEST_P(Vbt, TheNumberIsReadFromTheStartOfTheLine) {
  struct Case {
    const char* line;
    int blocks;
    const char* command;
  };
  // The expected values fit two sums with the fraction dropped: 8 x percent / 100 blocks, and 31 x
  // (100 - percent) / 100 for the command. So 75 gives 6 blocks and 7.75, sent as 07, and 1 gives
  // no block and 30.69, sent as 30. The entry 12.5% shows that the decimals count: 12.5 makes
  // exactly one block, where 12 would make none.
  for (const Case& c : {Case{"50,80", 4, "VB15;"}, Case{" 75", 6, "VB07;"},
                        Case{"100", 8, "VB00;"}, Case{"1", 0, "VB30;"},
                        Case{"12.5%", 1, "VB27;"}}) {
    FilterRig r(GetParam(), kFsk);
    r.TypeLineAt(300, c.line);
    r.Press(kF4);
    ASSERT_EQ(r.Commands(), std::vector<std::string>{c.command}) << c.line;
    const int b = c.blocks;
    // One count before the handler returns the new picture is still up; afterwards the VFO box is
    // drawn in its place.
    EXPECT_EQ(r.history.At(r.Now() - 1).Text(5, 53, 17),
              Blanks(8 - b) + Shades(b) + kCentre + Shades(b) + Blanks(8 - b))
        << c.line;
    EXPECT_EQ(r.p.VbtBar, Shades(b));
  }
}

TEST_P(Vbt, AfterASlopeSettingTheNoticeNamesBoth) {
  FilterRig r(GetParam(), kUsb);
  r.keyboard.TypeAt(100, "L");
  r.TypeLineAt(200, "25");
  r.Press(kF2);
  // The slope was set in USB, where F4 would show only the mode message, so the mode is changed by
  // hand before the second key.
  r.p.ModeCode = kCw;
  r.TypeLineAt(r.Now() + 200, "50");
  r.Press(kF4);
  EXPECT_EQ(r.Commands(), (std::vector<std::string>{"SL23;", "VB15;"}));
  EXPECT_EQ(r.p.screen.RowText(25),
            Blanks(2) + "Both the VBT and SLOPE TUNE CTRL'S are locked. Use ^C to return to normal." +
                Blanks(4));
}

TEST_P(Vbt, RefusedWhileAScanRuns) {
  // cat940's dispatch holds F4 back; the demo's handler refuses it itself.
  for (bool memory_scan : {true, false}) {
    FilterRig r(GetParam(), kCw);
    (memory_scan ? r.p.MemScanOn : r.p.ProgScanOn) = true;
    // An unchanged screen version, together with a clock still at 0, shows that the key drew
    // nothing and waited for nothing, not even for a message that was wiped again.
    const std::uint64_t version = r.p.screen.Version();
    r.Press(kF4);
    EXPECT_EQ(r.p.screen.Version(), version);
    EXPECT_EQ(r.Now(), 0);
    EXPECT_TRUE(r.Commands().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, Vbt, ::testing::Values(Program::kLive, Program::kDemo),
                         [](const auto& info) { return ProgramName(info.param); });

TEST(VbtRefused, OnlyTheDemoRefusesItselfDuringAScan) {
  FilterRig live(Program::kLive, kCw), demo(Program::kDemo, kCw);
  for (FilterRig* r : {&live, &demo}) {
    EXPECT_FALSE(SetVbtRefused(r->p));
    r->p.ProgScanOn = true;
  }
  // Called directly, without the dispatch, the check lets cat940 through even with the scan flag
  // set; the demo alone turns it down here.
  EXPECT_FALSE(SetVbtRefused(live.p));
  EXPECT_TRUE(SetVbtRefused(demo.p));
}

TEST(VbtDemo, TheCommandChangesNothingInTheSimulation) {
  FilterRig r(Program::kDemo, kCw);
  // A copy taken by value, so it keeps the state from before the key press for the comparison
  // below.
  const SimulatedState before = r.sim.state();
  const std::string reply = r.p.ReplyBuffer;
  r.TypeLineAt(300, "50");
  r.Press(kF4);
  EXPECT_EQ(r.Commands(), std::vector<std::string>{"VB15;"});
  EXPECT_EQ(r.p.ReplyBuffer, reply);
  EXPECT_EQ(r.sim.state().VfoState, before.VfoState);
  EXPECT_EQ(r.sim.state().MemoryTable, before.MemoryTable);
}

}  // namespace
}  // namespace cat940::testing
