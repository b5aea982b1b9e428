// SPDX-License-Identifier: GPL-3.0-or-later
// The one-line input: echo, deleting, erasing, the length limit, the entry it stands for, and
// that nothing else runs while the operator types.

#include <gtest/gtest.h>

#include <string>

#include "entry/key_prompt.h"
#include "entry/line_input.h"
#include "panel/panel.h"
#include "panel/transceiver.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/presenter.h"
#include "support/scripted_keyboard.h"
#include "support/case_names.h"

namespace cat940::testing {
namespace {

// Counts the step boundaries, where reception would run.
class CountingTransceiver final : public Transceiver {
 public:
  void Connect(Panel&) override {}
  void SendCommand(Panel&) override {}
  void AtStepBoundary(Panel&) override { ++boundaries; }
  void Close() override {}
  int boundaries = 0;
};

// Keys are queued first and Read() is called last, because ReadLine takes in the whole line, up to
// Enter, within one call.
struct LineRig {
  // Types each character of text, one every 100 ms.
  void TypeText(const std::string& text) {
    for (char c : text) Type(std::string(1, c));
  }
  // The time is advanced before queuing, so the first key comes at 100 ms and mixed Type and
  // TypeText calls keep their order.
  void Type(std::string key) { keyboard.TypeAt(at_ms += 100, std::move(key)); }
  std::string Read() { return ReadLine(p, 16, 40); }

  // Members are constructed from top to bottom: the keyboard needs the clock, and p needs the five
  // members above it, so p must stay below them.
  VirtualClock clock;
  ScriptedKeyboard keyboard{clock};
  NoPresenter presenter;
  CountingBell bell;
  CountingTransceiver link;
  Panel p{Program::kLive, Platform{keyboard, clock, presenter, bell}, link};
  std::int64_t at_ms = 0;
};

const std::string kEnter = "\r";
const std::string kEscape = "\x1b";
const std::string kBackspace = "\b";

TEST(LineInput, EchoesFromItsColumnInTheColourInForceAndEndsWithEnter) {
  LineRig rig;
  rig.p.screen.SetColour(15);
  rig.TypeText("14.25");
  rig.Type(kEnter);
  EXPECT_EQ(rig.Read(), "14.25");
  // Six cells are read for five characters, so the blank shows that Enter leaves no mark behind
  // the entry.
  EXPECT_EQ(rig.p.screen.Text(16, 40, 6), "14.25 ");
  EXPECT_EQ(rig.p.screen.At(16, 40).foreground, 15);
  EXPECT_FALSE(rig.p.screen.CursorShown());
}

// The line goes from 14.9 to 14. with Backspace, to 14 with Left and to 142x with the next two
// characters. Esc then empties it, and the blanks expected after 7.1 show that the old echo is
// gone from the screen too.
TEST(LineInput, BackspaceAndLeftDeleteEscErasesTheLine) {
  LineRig rig;
  rig.TypeText("14.9");
  rig.Type(kBackspace);
  rig.Type(ExtendedKey(75));  // Left
  rig.TypeText("2x");
  rig.Type(kEscape);
  rig.TypeText("7.1");
  rig.Type(ExtendedKey(59));  // F1 joins nothing
  rig.Type("\x03");           // nor does a control character
  rig.Type(kEnter);
  EXPECT_EQ(rig.Read(), "7.1");
  EXPECT_EQ(rig.p.screen.Text(16, 40, 6), "7.1   ");
  EXPECT_EQ(rig.bell.beeps, 0);
}

TEST(LineInput, DeletingOnAnEmptyLineDoesNothing) {
  LineRig rig;
  rig.Type(kBackspace);
  rig.TypeText("5");
  rig.Type(kEnter);
  EXPECT_EQ(rig.Read(), "5");
}

TEST(LineInput, KeepsTwoHundredFiftyFiveCharactersAndTheGridClipsTheEcho) {
  LineRig rig;
  rig.TypeText(std::string(254, '1') + "23");
  rig.Type(kEnter);
  EXPECT_EQ(rig.Read(), std::string(254, '1') + "2");
  EXPECT_EQ(rig.bell.beeps, 1);  // the 256th character is refused
  // Columns 40 to 80 are 41 cells, so the echo stops at the edge of the screen while the line
  // itself goes on to 255 characters.
  EXPECT_EQ(rig.p.screen.Text(16, 40, 41), std::string(41, '1'));
  EXPECT_EQ(rig.p.screen.RowText(17), std::string(80, ' '));  // nothing wraps
}

TEST(LineInput, NothingRunsAtTheStepBoundariesWhileTheLineIsTyped) {
  LineRig rig;
  rig.TypeText("3.5");
  rig.Type(kEnter);
  rig.Read();
  // The same counter rises during AskForKey further down, so the zero belongs to ReadLine and not
  // to a double that fails to count.
  EXPECT_EQ(rig.link.boundaries, 0);
}

struct Filtered {
  const char* typed;
  const char* entry;
};

class EntryFromTypedLineTest : public ::testing::TestWithParam<Filtered> {};

TEST_P(EntryFromTypedLineTest, DropsLeadingBlanksAndEverythingFromTheFirstComma) {
  EXPECT_EQ(EntryFromTypedLine(GetParam().typed), GetParam().entry);
}

// Only leading blanks go: "14.2 " keeps its last one, and CheckMegahertz refuses an entry with
// such a blank. A comma in first place leaves an empty entry.
INSTANTIATE_TEST_SUITE_P(Lines, EntryFromTypedLineTest,
                         ::testing::Values(Filtered{"14,2x", "14"}, Filtered{"   14.2", "14.2"},
                                           Filtered{"14.2 ", "14.2 "}, Filtered{"  ", ""},
                                           Filtered{",5", ""}, Filtered{" 50,80", "50"},
                                           Filtered{"", ""}),
                         [](const auto& info) { return TextName(info.param.typed); });

TEST(KeyPrompt, EchoesTheKeyBehindTheQuestion) {
  LineRig rig;
  rig.Type("b");
  AskForKey(rig.p, 14, 30, "Which VFO (A/B)? ");
  EXPECT_EQ(rig.p.KeyText, "b");
  EXPECT_EQ(rig.p.screen.Text(14, 30, 18), "Which VFO (A/B)? b");
  EXPECT_GT(rig.link.boundaries, 0);  // reception goes on during a key wait
}

TEST(KeyPrompt, ReadsKeys) {
  EXPECT_TRUE(LeavesPrompt(""));
  EXPECT_TRUE(LeavesPrompt("\x1b"));
  EXPECT_FALSE(LeavesPrompt("a"));
  EXPECT_EQ(KeyValue("4"), 4);
  // A key that is not a digit gives 0 instead of an error, extended keys included.
  EXPECT_EQ(KeyValue("x"), 0);
  EXPECT_EQ(KeyValue(ExtendedKey(59)), 0);
  EXPECT_TRUE(IsKey("a", 'A'));
  EXPECT_TRUE(IsKey("A", 'A'));
  EXPECT_FALSE(IsKey("b", 'A'));
  // 65 is also the character code of 'A', so an extended key must not be taken for the letter with
  // the same number.
  EXPECT_FALSE(IsKey(ExtendedKey(65), 'A'));
}

}  // namespace
}  // namespace cat940::testing
