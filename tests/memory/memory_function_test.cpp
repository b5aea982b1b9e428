// SPDX-License-Identifier: GPL-3.0-or-later
// F1, the memory function on and off, and V in the memory function, in both programs: the texts
// and colours, the saved function and VFO letter, the commands with their pauses, and the
// demo's simulated transceiver following them.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "memory/memory_keys.h"
#include "memory_rigs.h"
#include "support/case_names.h"

namespace cat940::testing {
namespace {

using Commands = std::vector<std::string>;

// The last character is left out on purpose: the live program ends this line with "!" and the demo
// with a blank, so each test reads one cell more than the constant's length and adds its own
// ending.
const std::string kHint = "You may write the memory data to a VFO by using \"V\"";
const std::string kNotice = "Some keys have been locked out during the Memory function.";

// Both ends are included: 14 to 17 checks four rows.
bool RowsBlank(const PanelRig& r, int first, int last) {
  for (int row = first; row <= last; ++row)
    if (!r.RowBlank(row)) return false;
  return true;
}

TEST(ToggleMemory, EnteringFromVfoAShowsTheMemoryFunctionAndSendsFn2) {
  LiveRig r;
  r.Show(VfoAReply());
  ToggleMemory(r.p);

  EXPECT_EQ(r.link.Commands(), Commands{"FN2;"});
  EXPECT_TRUE(r.p.MemoryModeOn);
  // These two saved values are what the next F1 goes back to, so they must be set on entry, before
  // memory operation changes the function.
  EXPECT_EQ(r.p.SavedFunctionCode, 0);
  EXPECT_EQ(r.p.SavedVfoLetter, "A");
  EXPECT_EQ(r.Text(14, 12, static_cast<int>(kHint.size()) + 1), kHint + "!");
  EXPECT_EQ(r.Colour(14, 12), 13);
  EXPECT_EQ(r.Text(17, 10, 58), kNotice);
  EXPECT_EQ(r.Colour(17, 10), 13);
  EXPECT_EQ(r.Text(19, 6, 6), "MEMORY");
  EXPECT_EQ(r.Colour(19, 6), 15);
  EXPECT_EQ(r.Text(4, 25, 18), "MEMORY BANK 1 CH 8");
  EXPECT_EQ(r.Colour(4, 37), 13);
  // The drawing colour has to be 7 again after the coloured texts, or later writes would come out
  // in 13 or 15.
  EXPECT_EQ(r.p.screen.Colour(), 7);
}

TEST(ToggleMemory, FromVfoBAndBackSendsFn1AndShowsVfoBWhateverCameBetween) {
  LiveRig r;
  // The function digit 1 makes this a VFO B reply, although it is built from the VFO A one.
  r.Show(StatusReply(VfoAReply()).Function(1));
  ToggleMemory(r.p);
  // Between the two presses: the rig reports memory operation, and F3 steps the channel.
  r.Show(MemoryReply(7'240'500, 1, 1, 8));
  StepChannel(r.p);
  // Drops the commands of the first F1 and of the channel step, so that the list below holds those
  // of the second F1 alone.
  r.link.sent.clear();
  ToggleMemory(r.p);

  // The 1 was saved at the first press; the memory reply shown in between must not replace it.
  EXPECT_EQ(r.link.Commands(), Commands{"FN1;"});
  EXPECT_FALSE(r.p.MemoryModeOn);
  EXPECT_TRUE(r.p.SkipVfoBoxUpdate);
  // The label covers columns 25 to 30 and blanks replace "BANK" at 32 to 35 and "CH" at 39 and 40.
  // The bank digit at 37 and the channel digit at 42 are not rewritten, and the 9 is channel 8
  // after one step.
  EXPECT_EQ(r.Text(4, 25, 18), " VFO-B      1    9");  // "BANK" and "CH" gone, digits stay
  EXPECT_EQ(r.Colour(4, 25), 13);
  EXPECT_EQ(r.Colour(4, 30), 13);
  EXPECT_EQ(r.Colour(4, 32), 7);
  EXPECT_TRUE(RowsBlank(r, 14, 17));
  EXPECT_EQ(r.Colour(19, 6), 7);
}

struct OwnMemoryCase {
  const char* name;
  bool earlier_f1_from_vfo_b;
  std::string sent;
  std::string label;
};

void PrintTo(const OwnMemoryCase& c, std::ostream* os) { *os << c.name; }

class OwnMemoryTest : public ::testing::TestWithParam<OwnMemoryCase> {};

// The transceiver entered memory operation at its front panel: F1 then leaves the memory
// function with the digit the last F1 entry saved.
TEST_P(OwnMemoryTest, F1LeavesWithTheSavedFunction) {
  const OwnMemoryCase& c = GetParam();
  LiveRig r;
  r.Show(StatusReply(VfoAReply()).Function(1));
  // The first press saves function 1 and the letter B, the second leaves again. Leaving does not
  // clear what was saved, so the later F1 still finds it.
  if (c.earlier_f1_from_vfo_b) {
    ToggleMemory(r.p);
    ToggleMemory(r.p);
  }
  // The decoded reply turns the memory function on without F1, so nothing is saved here.
  r.Show(MemoryReply(7'240'500, 1, 1, 8));
  ASSERT_TRUE(r.p.MemoryModeOn);
  ToggleMemory(r.p);

  EXPECT_EQ(r.link.Commands(), Commands{c.sent});
  EXPECT_FALSE(r.p.MemoryModeOn);
  // Only as many cells as the expected label has are compared: with no letter saved that is the
  // five of " VFO-".
  EXPECT_EQ(r.Text(4, 25, static_cast<int>(c.label.size())), c.label);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OwnMemoryTest,
    ::testing::Values(OwnMemoryCase{"NoF1Before", false, "FN0;", " VFO-"},  // no letter saved
                      OwnMemoryCase{"AfterF1FromVfoB", true, "FN1;", " VFO-B"}),
    CaseName{});

// The keys are typed in order at the prompt, and the sent list is the whole traffic, queries
// included. A box_vfo of 0 stands for VFO A, 1 for VFO B.
struct TransferCase {
  const char* name;
  std::vector<std::string> keys;
  int beeps;
  int box_vfo;
  Commands sent;
};

void PrintTo(const TransferCase& c, std::ostream* os) { *os << c.name; }

class TransferTest : public ::testing::TestWithParam<TransferCase> {};

TEST_P(TransferTest, CopiesTheChannelWithTenCountPauses) {
  const TransferCase& c = GetParam();
  LiveRig r;
  // The frequency in Hz comes back as the eleven digits 00007050000 of the FA or FB command, and
  // the 3 as "MD3;".
  r.Show(MemoryReply(7'050'000, 3, 2, 4));
  for (const std::string& key : c.keys) r.keyboard.Type(key);
  MemoryToVfo(r.p);

  EXPECT_EQ(r.link.Commands(), c.sent);
  EXPECT_EQ(r.bell.beeps, c.beeps);
  // An assertion that ends the test, because the timing checks below index up to the fourth
  // command.
  ASSERT_EQ(r.link.sent.size(), 4u);
  // The channel copied is the reply to a query after the VFO key; then each command is on the
  // line after the 10-count pause that follows the one before.
  const auto& s = r.link.sent;
  // The gap contains the line time of the later command, so at_ms marks the end of a transmission.
  // For "FA00007050000;MD3;" that is 18 characters plus one, after the 10 ms pause.
  EXPECT_EQ(s[2].at_ms - s[1].at_ms, 10 + FakeTransceiver::LineTimeMs(s[2].command.size() + 1));
  EXPECT_EQ(s[3].at_ms - s[2].at_ms, 10 + FakeTransceiver::LineTimeMs(s[3].command.size() + 1));
  EXPECT_FALSE(r.p.MemoryModeOn);
  EXPECT_EQ(r.p.BoxVfo, c.box_vfo);
  EXPECT_TRUE(RowsBlank(r, 14, 17));
  EXPECT_EQ(r.Colour(19, 6), 7);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TransferTest,
    ::testing::Values(
        TransferCase{"LowerCaseA", {"a"}, 0, 0,
                     {"LK;HD;MS;IF;", "FN0;", "FA00007050000;MD3;", "LK;HD;MS;IF;"}},
        TransferCase{"UpperCaseA", {"A"}, 0, 0,
                     {"LK;HD;MS;IF;", "FN0;", "FA00007050000;MD3;", "LK;HD;MS;IF;"}},
        TransferCase{"XBeepsThenB", {"x", "b"}, 1, 1,
                     {"LK;HD;MS;IF;", "FN1;", "FB00007050000;MD3;", "LK;HD;MS;IF;"}},
        TransferCase{"F1BeepsThenB", {ExtendedKey(59), "B"}, 1, 1,
                     {"LK;HD;MS;IF;", "FN1;", "FB00007050000;MD3;", "LK;HD;MS;IF;"}}),
    CaseName{});

TEST(MemoryToVfo, AWrongKeyAsksAgain) {
  LiveRig r;
  r.Show(MemoryReply(7'050'000, 3, 2, 4));
  r.keyboard.Type("x");
  // Without this end the second prompt would run into its time-out and erase itself; the exception
  // leaves the screen as it stood while waiting.
  r.keyboard.EndScriptAt(r.clock.NowMs() + 100);  // stop at the second prompt
  EXPECT_THROW(MemoryToVfo(r.p), ScriptEnded);
  EXPECT_EQ(r.bell.beeps, 1);
  // The prompt takes 20 cells and the refused key stays echoed in the 21st.
  EXPECT_EQ(r.Text(15, 30, 21), "Which VFO (A or B)? x");
  EXPECT_EQ(r.Colour(15, 30), 15);
  // Even the status query waits for a valid key, so a wrong one causes no traffic.
  EXPECT_TRUE(r.link.sent.empty());
}

struct LeaveCase {
  const char* name;
  std::vector<std::string> keys;
  long long at_least_ms;
};

void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class LeavePromptTest : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(LeavePromptTest, ErasesThePromptAndStaysInTheMemoryFunction) {
  const LeaveCase& c = GetParam();
  LiveRig r;
  r.Show(MemoryReply(7'050'000, 3, 2, 4));
  for (const std::string& key : c.keys) r.keyboard.Type(key);
  MemoryToVfo(r.p);

  EXPECT_TRUE(r.link.sent.empty());
  EXPECT_TRUE(r.p.MemoryModeOn);
  EXPECT_EQ(r.Text(15, 30, 21), std::string(21, ' '));
  EXPECT_EQ(r.p.screen.Colour(), 7);
  // The bound is compared with the clock's reading, not with a difference. The 0 for Esc demands
  // no waiting; with no key typed the prompt must have lasted until at least 4000 ms.
  EXPECT_GE(r.clock.NowMs(), c.at_least_ms);
}

INSTANTIATE_TEST_SUITE_P(Keys, LeavePromptTest,
                         ::testing::Values(LeaveCase{"Esc", {"\x1b"}, 0},
                                           LeaveCase{"NoKeyFor5Seconds", {}, 4000}),
                         CaseName{});

// cat940demo.

TEST(DemoToggleMemory, ShowsBankOneChannelEightAndItsFrequency) {
  DemoRig r;
  const long long before = r.clock.NowMs();
  ToggleMemory(r.p);
  EXPECT_EQ(r.clock.NowMs() - before, 200);  // the pause before "FN2;"
  EXPECT_EQ(r.p.FunctionCode, 2);
  EXPECT_EQ(r.Text(14, 12, static_cast<int>(kHint.size()) + 1), kHint + " ");  // no "!"
  EXPECT_EQ(r.Text(17, 10, 58), kNotice);
  EXPECT_EQ(r.Colour(19, 6), 15);

  // The simulated transceiver has already switched to function 2; the frequency, mode and box are
  // checked after this pass has shown its reply.
  DemoIdlePass(r.p);
  EXPECT_EQ(r.Text(5, 27, 10), "  7.240.50");
  EXPECT_EQ(r.Text(4, 25, 18), "MEMORY BANK 1 CH 8");
  EXPECT_EQ(r.Text(7, 23, 3), "LSB");
  EXPECT_TRUE(r.p.MemoryModeOn);
}

TEST(DemoToggleMemory, EnteringEndsSplitInTheSimulatedVfos) {
  DemoRig r;
  r.Send("SP1;");
  DemoIdlePass(r.p);
  ASSERT_TRUE(r.p.SplitOn);
  // "SPLIT" fills columns 34 to 38 only. Without this mark column 39 would be blank anyway, and
  // the six-cell check below could not tell five blanks from six.
  r.p.screen.Write(7, 39, "x");  // the demo's sixth blank reaches here
  ToggleMemory(r.p);

  EXPECT_FALSE(r.p.SplitOn);
  EXPECT_EQ(CharAt(r.state().VfoState[0], reply::kSplit), '0');
  EXPECT_EQ(CharAt(r.state().VfoState[1], reply::kSplit), '0');
  EXPECT_EQ(r.Text(7, 34, 6), "      ");
  EXPECT_EQ(r.Text(10, 40, 5), "     ");
  // This label is not erased like the two above; it stays and only drops to colour 7.
  EXPECT_EQ(r.Text(22, 50, 5), "SPLIT");
  EXPECT_EQ(r.Colour(22, 50), 7);
}

TEST(DemoToggleMemory, LeavingGoesBackToTheSavedVfo) {
  DemoRig r;
  ToggleMemory(r.p);
  DemoIdlePass(r.p);
  ToggleMemory(r.p);

  EXPECT_EQ(r.p.FunctionCode, 0);
  // The VFO's reply is in the buffer at once, before the next idle pass.
  EXPECT_EQ(r.p.ReplyBuffer, r.state().VfoState[0]);
  EXPECT_EQ(r.Text(4, 25, 6), " VFO-A");
  // In the demo only the letter at column 30 is highlighted, while the live program colours the
  // whole label 13.
  EXPECT_EQ(r.Colour(4, 25), 7);
  EXPECT_EQ(r.Colour(4, 30), 13);
  DemoIdlePass(r.p);
  EXPECT_EQ(r.Text(5, 27, 10), "  3.762.50");
  EXPECT_EQ(r.Text(4, 25, 12), " VFO-A      ");
}

struct SavedLetterCase {
  const char* name;
  Program program;
  int function;
  std::string letter;
};

void PrintTo(const SavedLetterCase& c, std::ostream* os) { *os << c.name; }

class SavedLetterTest : public ::testing::TestWithParam<SavedLetterCase> {};

TEST_P(SavedLetterTest, F1SavesTheFunctionAndTheVfoLetter) {
  const SavedLetterCase& c = GetParam();
  PanelRig r(c.program);
  // A known letter is planted so that function 2 shows the difference: the live program leaves "A"
  // alone, the demo overwrites it with "B".
  r.p.SavedVfoLetter = "A";  // from an earlier entry
  r.p.FunctionCode = c.function;
  ToggleMemory(r.p);
  EXPECT_EQ(r.p.SavedFunctionCode, c.function);
  EXPECT_EQ(r.p.SavedVfoLetter, c.letter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SavedLetterTest,
    ::testing::Values(SavedLetterCase{"LiveVfoA", Program::kLive, 0, "A"},
                      SavedLetterCase{"LiveVfoB", Program::kLive, 1, "B"},
                      SavedLetterCase{"LiveMemoryKeepsTheLetter", Program::kLive, 2, "A"},
                      SavedLetterCase{"DemoVfoA", Program::kDemo, 0, "A"},
                      SavedLetterCase{"DemoVfoB", Program::kDemo, 1, "B"},
                      SavedLetterCase{"DemoMemoryNamesB", Program::kDemo, 2, "B"}),
    CaseName{});

TEST(DemoMemoryToVfo, TheChosenVfoTakesOverTheMemoryReply) {
  DemoRig r;
  ToggleMemory(r.p);
  DemoIdlePass(r.p);
  // Copies taken before the transfer, to prove that it changes VFO B and neither VFO A nor the
  // memory table.
  const auto memory_before = r.state().MemoryTable;
  const std::string vfo_a_before = r.state().VfoState[0];
  r.keyboard.Type("b");
  const long long before = r.clock.NowMs();
  MemoryToVfo(r.p);

  // Slot 18 is bank 1, channel 8 (ten times the bank plus the channel). The VFO takes the whole
  // record, with only the function digit changed to its own.
  std::string expected = memory_before[18];
  SetCharAt(expected, reply::kFunction, '1');
  EXPECT_EQ(r.state().VfoState[1], expected);
  EXPECT_EQ(r.state().VfoState[0], vfo_a_before);
  EXPECT_EQ(r.state().MemoryTable, memory_before);
  EXPECT_EQ(r.p.FunctionCode, 1);
  EXPECT_EQ(r.p.ReplyBuffer, expected);
  // Two pauses of 10 ms; unlike the live link, the simulator adds no line time.
  EXPECT_EQ(r.clock.NowMs() - before, 20);
  EXPECT_FALSE(r.p.MemoryModeOn);
  EXPECT_TRUE(r.p.SkipVfoBoxUpdate);
  // The box still names A although B was chosen; the next idle pass decodes function 1 and
  // corrects it to VFO-B.
  EXPECT_EQ(r.Text(4, 25, 18), " VFO-A      1    8");  // the saved letter, as F1 leaving
  EXPECT_EQ(r.Colour(4, 30), 7);
  EXPECT_TRUE(r.RowBlank(15));

  DemoIdlePass(r.p);
  EXPECT_EQ(r.Text(5, 27, 10), "  7.240.50");
  EXPECT_EQ(r.Text(4, 25, 12), " VFO-B      ");
  EXPECT_EQ(r.Text(7, 23, 3), "LSB");
}

}  // namespace
}  // namespace cat940::testing
