// SPDX-License-Identifier: GPL-3.0-or-later
// Frequency entry in both programs, through the real dispatch: the VFO question, the typed
// entry and its checks, the mode menu for the VFO in use, what is sent (cat940) or stored in the
// simulated transceiver (cat940demo), and what the screen shows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/formats.h"
#include "platform/keyboard.h"
#include "tuning/keyed_panel.h"
#include "support/case_names.h"

namespace cat940::testing {
namespace {

using Commands = std::vector<std::string>;

const std::string kEnter = "\r";
const std::string kEsc = "\x1b";
const std::string kQuestion = "What frequency do you wish in MHZ? (One decimal point only)";

// cat940's rig: VFO A in use at 7 050.00 kHz in LSB; VFO B (from start-up) at 14 140.00 kHz.
const StatusReply kLiveRig = StatusReply().Frequency(7'050'000).Mode(1);

KeyedPanel Started(Program program) { return KeyedPanel(program, kLiveRig); }

// F, the VFO's letter and a typed line ended with Enter.
void TypeFrequency(KeyedPanel& r, const std::string& vfo, const std::string& typed) {
  r.Type("F");
  r.Type(vfo);
  r.TypeText(typed);
  r.Type(kEnter);
}

std::string EndingAt65(const KeyedPanel& r, int row, const std::string& text) {
  return r.Text(row, 66 - static_cast<int>(text.size()), static_cast<int>(text.size()));
}

struct EntryCase {
  const char* typed;
  const char* command = nullptr;  // none: refused
  const char* shown = nullptr;    // FreqText on the V-B line
};

class EntryTest : public ::testing::TestWithParam<EntryCase> {};

// For VFO B, not in use, so no mode menu follows: a refused entry beeps and is asked again (an
// empty line then abandons); an accepted one is sent at once.
TEST_P(EntryTest, IsCheckedAndConvertedByTheHandler) {
  const EntryCase& c = GetParam();
  KeyedPanel r = Started(Program::kLive);
  TypeFrequency(r, "b", c.typed);
  if (!c.command) r.Type(kEnter);
  r.Run();

  EXPECT_TRUE(r.RowsBlank(14, 16));
  if (!c.command) {
    EXPECT_EQ(r.bell.beeps, 1);
    EXPECT_EQ(r.Commands(), Commands{});
    EXPECT_EQ(EndingAt65(r, 4, " 14.140.00"), " 14.140.00");
    return;
  }
  EXPECT_EQ(r.bell.beeps, 0);
  EXPECT_EQ(r.Commands(), Commands{c.command});
  EXPECT_EQ(r.Text(4, 53, 3), "V-B");
  EXPECT_EQ(EndingAt65(r, 4, c.shown), c.shown);
  EXPECT_EQ(r.Text(5, 27, 10), "  7.050.00");  // the main field keeps VFO A
}

INSTANTIATE_TEST_SUITE_P(
    Typed, EntryTest,
    ::testing::Values(EntryCase{"14.2.5", nullptr, nullptr}, EntryCase{"-5", nullptr, nullptr},
                      EntryCase{"1e1", nullptr, nullptr}, EntryCase{"14.2 ", nullptr, nullptr},
                      EntryCase{"0.14999", nullptr, nullptr}, EntryCase{"30", nullptr, nullptr},
                      EntryCase{"29.999991", nullptr, nullptr},
                      EntryCase{"14,2x", "FB00014000000;", " 14.000.00"},
                      EntryCase{"   14.2", "FB00014200000;", " 14.200.00"},
                      EntryCase{"0.15", "FB00000150000;", "   150.00"},
                      EntryCase{"29.99999", "FB00029999990;", " 29.999.99"},
                      EntryCase{"3.123456", "FB00003123450;", "  3.123.45"},
                      EntryCase{"3.123459", "FB00003123450;", "  3.123.45"}),
    [](const auto& info) { return TextName(info.param.typed); });

TEST(FrequencyEntry, ForTheVfoInUseFrequencyAndModeGoAsOneCommand) {
  KeyedPanel r = Started(Program::kLive);
  TypeFrequency(r, "A", "14.250");
  const CellGrid& menu = r.PictureAfterLastKey();
  r.Type("2");
  r.Run();

  EXPECT_EQ(menu.Text(16, 34, 11), "Which(1-6)?");
  EXPECT_EQ(menu.Text(15, 9, 10), std::string(10, ' '));  // the question is gone
  EXPECT_EQ(menu.At(20, 35).foreground, 15);               // FREQUENCY still highlighted
  EXPECT_EQ(r.Commands(), Commands{"FA00014250000;MD2;"});
  EXPECT_EQ(r.Text(5, 27, 10), " 14.250.00");
  EXPECT_EQ(r.Colour(5, 28), 13);
  EXPECT_EQ(r.Text(5, 53, 13), "V-A 14.250.00");
  EXPECT_EQ(r.Text(4, 53, 13), "V-B 14.140.00");
  EXPECT_EQ(r.Text(8, 23, 3), "USB");
  EXPECT_EQ(r.Text(7, 23, 3), "   ");
  EXPECT_TRUE(r.RowsBlank(14, 16));
  EXPECT_EQ(r.Text(20, 35, 9), "FREQUENCY");
  EXPECT_EQ(r.Colour(20, 35), 7);
  EXPECT_EQ(r.bell.beeps, 0);
}

TEST(FrequencyEntry, DemoStoresFrequencyAndModeInTheVfoInUse) {
  KeyedPanel r = Started(Program::kDemo);
  const std::string vfo_b = r.Stored(1);
  TypeFrequency(r, "A", "14.250");
  r.Type("2");
  r.Run();

  EXPECT_EQ(r.Commands(), Commands{"MD"});
  EXPECT_EQ(SliceOf(r.Stored(0), kReplyFrequencySlice), "00014250000");
  EXPECT_EQ(CharAt(r.Stored(0), reply::kMode), '2');
  EXPECT_EQ(r.Stored(1), vfo_b);
  EXPECT_EQ(r.Text(5, 27, 10), " 14.250.00");
  EXPECT_EQ(r.Text(5, 53, 16), "V-A 14.250.00 US");
  EXPECT_EQ(r.Text(4, 53, 16), "V-B 14.140.00 US");
  EXPECT_EQ(r.Text(8, 23, 3), "USB");
  EXPECT_EQ(r.Text(7, 23, 3), "   ");
}

TEST(FrequencyEntry, ForTheOtherVfoThereIsNoMenuAndOnlyItsLineChanges) {
  for (Program program : {Program::kLive, Program::kDemo}) {
    KeyedPanel r = Started(program);
    const std::string vfo_a = r.Stored(0);
    const std::string vfo_a_line = r.Text(5, 53, 16);
    const std::string main_field = r.Text(5, 27, 10);
    TypeFrequency(r, "b", "7.1");
    const CellGrid& after = r.PictureAfterLastKey();
    // Later the rig reports RIT on: the status display takes the shown frequency for VFO A's line.
    r.fake.At(r.at_ms + 200, [&r] { r.fake.standing_reply = StatusReply(kLiveRig).Rit(true); });
    r.Run();

    for (int row = 14; row <= 16; ++row) EXPECT_EQ(after.RowText(row), std::string(80, ' '));
    EXPECT_EQ(r.Text(4, 53, 13), "V-B  7.100.00");
    EXPECT_EQ(r.Text(5, 53, 16), vfo_a_line);
    EXPECT_EQ(r.Text(5, 27, 10), main_field);
    if (program == Program::kLive) {
      EXPECT_EQ(r.Commands(), Commands{"FB00007100000;"});
      EXPECT_EQ(r.Text(4, 44, 3), "RIT");
      EXPECT_EQ(r.p.VfoAText, "  7.050.00");
    } else {
      EXPECT_EQ(r.Commands(), Commands{});
      EXPECT_EQ(SliceOf(r.Stored(1), kReplyFrequencySlice), "00007100000");
      EXPECT_EQ(CharAt(r.Stored(1), reply::kMode), '2');
      EXPECT_EQ(r.Stored(0), vfo_a);
    }
  }
}

TEST(FrequencyEntry, EscInTheModeMenuLeavesTheFrequencyAlone) {
  for (Program program : {Program::kLive, Program::kDemo}) {
    KeyedPanel r = Started(program);
    TypeFrequency(r, "a", "14.2");
    r.Type(kEsc);
    r.Run();

    EXPECT_EQ(r.Text(5, 27, 10), " 14.200.00");
    EXPECT_EQ(r.Text(7, 23, 3), "LSB");
    EXPECT_TRUE(r.RowsBlank(14, 16));
    EXPECT_EQ(r.Colour(21, 35), 7);
    if (program == Program::kLive) {
      EXPECT_EQ(r.Commands(), Commands{"FA00014200000;"});
    } else {
      EXPECT_EQ(r.Commands(), Commands{});
      EXPECT_EQ(SliceOf(r.Stored(0), kReplyFrequencySlice), "00014200000");
      EXPECT_EQ(CharAt(r.Stored(0), reply::kMode), '1');
    }
  }
}

TEST(FrequencyEntry, AWrongKeyAtTheVfoQuestionBeepsAndAsksAgain) {
  KeyedPanel r = Started(Program::kLive);
  r.Type("f");
  r.Type("x");
  const CellGrid& first = r.PictureAfterLastKey();
  r.Type("7");
  const CellGrid& second = r.PictureAfterLastKey();
  r.Type("B");
  const CellGrid& entry = r.PictureAfterLastKey();
  r.Type(kEnter);  // an empty entry abandons
  r.Run();

  EXPECT_EQ(first.Text(14, 30, 18), "Which VFO (A/B)? x");
  EXPECT_EQ(first.At(14, 30).foreground, 15);
  EXPECT_EQ(first.At(20, 35).foreground, 15);
  EXPECT_EQ(second.Text(14, 30, 18), "Which VFO (A/B)? 7");
  EXPECT_EQ(entry.Text(15, 9, static_cast<int>(kQuestion.size())), kQuestion);
  EXPECT_EQ(entry.Text(16, 25, 15), "Freq. in Mhz.? ");
  EXPECT_EQ(entry.At(16, 25).foreground, 15);
  EXPECT_EQ(r.bell.beeps, 2);
  EXPECT_EQ(r.Commands(), Commands{});
  EXPECT_TRUE(r.RowsBlank(14, 16));
  EXPECT_EQ(r.Colour(20, 35), 7);
}

TEST(FrequencyEntry, ARefusedEntryIsErasedAndAskedAgainUnderTheQuestion) {
  KeyedPanel r = Started(Program::kLive);
  TypeFrequency(r, "b", "14.2x");
  const CellGrid& again = r.PictureAfterLastKey();
  r.TypeText("7");
  r.Type(kEnter);
  r.Run();

  EXPECT_EQ(again.Text(16, 25, 26), "Freq. in Mhz.? " + std::string(11, ' '));
  EXPECT_EQ(again.Text(15, 9, static_cast<int>(kQuestion.size())), kQuestion);
  EXPECT_EQ(r.bell.beeps, 1);
  EXPECT_EQ(r.Commands(), Commands{"FB00007000000;"});
}

// Esc, or five seconds without a key, at either prompt of frequency entry and at the menu of
// the M key: the rows are cleared, the legend word is normal again, nothing goes out (after the
// mode menu of frequency entry, the frequency alone).
struct LeaveCase {
  const char* name;
  Program program;
  std::vector<std::string> keys;
  std::string leave;  // Esc, or empty: the wait runs out
  int asking_row;  // a row of the prompt left
  int legend_row;
  Commands sent;
};

class LeavePromptTest : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(LeavePromptTest, ClearsTheRowsAndSendsNothingMore) {
  const LeaveCase& c = GetParam();
  KeyedPanel r = Started(c.program);
  for (const std::string& key : c.keys) r.TypeText(key);
  const std::int64_t asked_ms = r.at_ms;
  const CellGrid& still_asking = r.presenter.pictures[asked_ms + 3900];
  if (!c.leave.empty()) {
    r.Type(c.leave);
  } else {
    r.at_ms += 6000;
  }
  r.Run();

  if (c.leave.empty()) {
    EXPECT_NE(still_asking.RowText(c.asking_row), std::string(80, ' '));
  }
  EXPECT_TRUE(r.RowsBlank(14, 16));
  EXPECT_EQ(r.Colour(c.legend_row, 35), 7);
  EXPECT_EQ(r.Commands(), c.sent);
  EXPECT_EQ(r.bell.beeps, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Prompts, LeavePromptTest,
    ::testing::Values(
        LeaveCase{"VfoQuestionEsc", Program::kLive, {"F"}, kEsc, 14, 20, {}},
        LeaveCase{"VfoQuestionTimeOut", Program::kLive, {"F"}, "", 14, 20, {}},
        LeaveCase{"DemoVfoQuestionTimeOut", Program::kDemo, {"F"}, "", 14, 20, {}},
        LeaveCase{"ModeMenuOfEntryTimeOut", Program::kLive, {"F", "a", "14.2", kEnter}, "", 16,
                  20, {"FA00014200000;"}},
        LeaveCase{"DemoModeMenuOfEntryTimeOut", Program::kDemo, {"F", "a", "14.2", kEnter}, "",
                  16, 20, {}},
        LeaveCase{"ModeKeyEsc", Program::kLive, {"M"}, kEsc, 16, 21, {}},
        LeaveCase{"ModeKeyTimeOut", Program::kLive, {"m"}, "", 16, 21, {}},
        LeaveCase{"DemoModeKeyTimeOut", Program::kDemo, {"M"}, "", 16, 21, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cat940::testing
