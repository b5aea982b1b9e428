// SPDX-License-Identifier: GPL-3.0-or-later
// The M key and its menu in both programs: the menu's picture, the menu digits and the modes they
// stand for, wrong keys, and what the demo's simulated transceiver keeps.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/formats.h"
#include "platform/keyboard.h"
#include "tuning/keyed_panel.h"

namespace cat940::testing {
namespace {

using Commands = std::vector<std::string>;

// cat940's rig: VFO A in use at 7 050.00 kHz in LSB, like the demo's VFO A.
const StatusReply kLiveRig = StatusReply().Frequency(7'050'000).Mode(1);

struct ModeColumnRow {
  int row;
  const char* name;
};
constexpr ModeColumnRow kModeColumn[] = {{7, "LSB"}, {8, "USB"}, {9, "CW"},
                                         {10, "AM"}, {11, "FM"}, {12, "FSK"}};

struct DigitCase {
  const char* digit;
  int mode_code;
  int shown_row;  // the row of the mode column that shows it
};

class MenuDigitTest : public ::testing::TestWithParam<DigitCase> {};

TEST_P(MenuDigitTest, SelectsItsModeInBothPrograms) {
  const DigitCase& c = GetParam();
  for (Program program : {Program::kLive, Program::kDemo}) {
    KeyedPanel r(program, kLiveRig);
    const std::string vfo_b = r.Stored(1);
    r.Type("M");
    r.Type(c.digit);
    r.Run();

    for (const ModeColumnRow& m : kModeColumn) {
      const std::string text = m.row == c.shown_row ? m.name : std::string(std::string(m.name).size(), ' ');
      EXPECT_EQ(r.Text(m.row, 23, static_cast<int>(text.size())), text) << "row " << m.row;
    }
    EXPECT_EQ(r.p.ModeCode, c.mode_code);
    EXPECT_TRUE(r.RowsBlank(14, 16));
    EXPECT_EQ(r.Colour(21, 35), 7);
    EXPECT_EQ(r.bell.beeps, 0);
    if (program == Program::kLive) {
      EXPECT_EQ(r.Commands(), Commands{ModeCommand(c.mode_code)});
    } else {
      // The mode lives on in VFO A's stored reply, which the status queries since then answered.
      EXPECT_EQ(r.Commands(), Commands{"MD"});
      EXPECT_EQ(CharAt(r.Stored(0), reply::kMode), '0' + c.mode_code);
      EXPECT_EQ(r.Stored(1), vfo_b);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Digits, MenuDigitTest,
                         ::testing::Values(DigitCase{"1", 1, 7}, DigitCase{"2", 2, 8},
                                           DigitCase{"3", 3, 9}, DigitCase{"4", 5, 10},
                                           DigitCase{"5", 4, 11}, DigitCase{"6", 6, 12}),
                         [](const auto& info) { return std::string("Digit") + info.param.digit; });

TEST(ModeMenu, ShowsTheChoicesAndTheQuestion) {
  KeyedPanel r(Program::kLive, kLiveRig);
  r.Type("m");
  const CellGrid& menu = r.PictureAfterLastKey();
  r.Type("\x1b");
  r.Run();

  EXPECT_EQ(menu.Text(14, 22, 38), "LSB = 1                         AM = 4");
  EXPECT_EQ(menu.Text(15, 22, 38), "USB = 2                         FM = 5");
  EXPECT_EQ(menu.Text(16, 23, 37), "CW = 3     Which(1-6)?        FSK = 6");
  for (int column : {22, 54}) {
    EXPECT_EQ(menu.At(14, column).foreground, 13);
    EXPECT_EQ(menu.At(15, column).foreground, 13);
  }
  EXPECT_EQ(menu.At(16, 23).foreground, 13);
  EXPECT_EQ(menu.At(16, 34).foreground, 15);
  EXPECT_EQ(menu.At(16, 44).foreground, 15);
  EXPECT_EQ(menu.At(16, 53).foreground, 13);
  EXPECT_EQ(menu.Text(21, 35, 4), "MODE");
  EXPECT_EQ(menu.At(21, 35).foreground, 15);
}

// "0", "7", a letter and a function key each beep; the key stays echoed at (16, 46) while the
// menu asks again, and a good digit still selects.
TEST(ModeMenu, AWrongKeyBeepsAndStaysEchoedWhileTheMenuAsksAgain) {
  for (Program program : {Program::kLive, Program::kDemo}) {
    KeyedPanel r(program, kLiveRig);
    r.Type("M");
    std::vector<const CellGrid*> pictures;
    for (const std::string key : {"0", "7", "x"}) {
      r.Type(key);
      pictures.push_back(&r.PictureAfterLastKey());
    }
    r.Type(ExtendedKey(59));
    r.Type("4");
    r.Run();

    const char* echoed[] = {"0", "7", "x"};
    for (std::size_t i = 0; i < pictures.size(); ++i) {
      EXPECT_EQ(pictures[i]->Text(16, 46, 1), echoed[i]);
      EXPECT_EQ(pictures[i]->At(16, 46).foreground, 13);
      EXPECT_EQ(pictures[i]->Text(16, 23, 37), "CW = 3     Which(1-6)? " + std::string(echoed[i]) +
                                                    "      FSK = 6");
    }
    EXPECT_EQ(r.bell.beeps, 4);
    EXPECT_EQ(r.Text(10, 23, 2), "AM");
    EXPECT_EQ(r.Text(7, 23, 3), "   ");
    EXPECT_EQ(r.Commands(), program == Program::kLive ? Commands{"MD5;"} : Commands{"MD"});
  }
}

}  // namespace
}  // namespace cat940::testing
