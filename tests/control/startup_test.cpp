// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of both programs: the title screens, the keyboard hold, the synchronisation's traffic
// and decoding, and quitting.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "control/key_dispatch.h"
#include "link/formats.h"
#include "support/panel_fixture.h"
#include "support/case_names.h"
#include "support/unbound_keys.h"

namespace cat940::testing {
namespace {

// One run of text expected on the screen, with the attributes that each of its cells must have.
// Rows run from 1 to 25 and columns from 1 to 80, not from 0.
struct TitleCell {
  int row;
  int column;
  std::string text;
  int colour;
  bool reverse = false;
};

// The padding spaces belong to the expectation: ExpectTexts checks colour 0 and reverse on them
// too, so trimming them would leave the ends of the reverse bar unchecked.
const std::string kPrompt = "        Hit any key to continue.     ";

// The title screen stays up while no key comes.
PanelRig& ShowTitle(PanelRig& rig) {
  // With no key typed the run can only stop at the script's end, so the screen is left as the
  // title drew it for the caller to inspect.
  rig.keyboard.EndScriptAt(100);
  EXPECT_EQ(rig.Run(), kScriptEnded);
  return rig;
}

void ExpectTexts(const PanelRig& rig, const std::vector<TitleCell>& cells) {
  for (const TitleCell& c : cells) {
    EXPECT_EQ(rig.Text(c.row, c.column, static_cast<int>(c.text.size())), c.text) << c.row;
    // Equal text says nothing about how it is drawn, so colour and reverse are compared cell by
    // cell, and a failure prints the row and column.
    for (int i = 0; i < static_cast<int>(c.text.size()); ++i) {
      EXPECT_EQ(rig.Colour(c.row, c.column + i), c.colour) << c.row << "," << c.column + i;
      EXPECT_EQ(rig.Reverse(c.row, c.column + i), c.reverse) << c.row << "," << c.column + i;
    }
  }
}

TEST(TitleScreen, Cat940) {
  PanelRig rig;
  ShowTitle(rig);
  ExpectTexts(rig, {
      {6, 24, "KENWOOD TS940S CONTROLLER PROGRAM", 7},
      {12, 3, "BE SURE BOTH THE TRANSCEIVER AND INTERFACE ARE POWERED UP BEFORE CONTINUING.", 14},
      {20, 32, "Serial device: /dev/ttyS1", 7},
      {25, 23, kPrompt, 0, true},
      {25, 70, "Vers. 1.3", 7},
  });
  EXPECT_NE(rig.Text(18, 30, 10), std::string(10, ' '));
  EXPECT_EQ(rig.Text(25, 1, 22).back(), ' ');  // the third credit line ends before column 22
  EXPECT_NE(rig.Text(25, 1, 5), "     ");
  EXPECT_TRUE(rig.RowBlank(5));
  EXPECT_TRUE(rig.RowBlank(14));
  // This is the colour left set on the screen, not that of a cell: it must be 7 again although the
  // warning was drawn in 14 and the prompt in 0.
  EXPECT_EQ(rig.p.screen.Colour(), 7);
}

TEST(TitleScreen, Cat940demo) {
  PanelRig rig(Program::kDemo);
  ShowTitle(rig);
  ExpectTexts(rig, {
      {5, 24, "KENWOOD TS940S CONTROLLER PROGRAM", 7},
      {14, 39, "DEMO", 30},
      {25, 23, kPrompt, 0, true},
      {25, 70, "Vers. 1.3", 7},
  });
  // Rows 6 and 12 hold the title and the power-up warning in the live program; the demo has its
  // title one row higher and no warning.
  EXPECT_TRUE(rig.RowBlank(6));
  EXPECT_TRUE(rig.RowBlank(12));
  EXPECT_EQ(rig.Text(20, 32, 15).find("/dev"), std::string::npos);
}

TEST(TitleScreen, ALongDevicePathIsCutAtTheEdgeOfTheScreen) {
  PanelRig rig;
  rig.p.device_name = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A12345-if00-port0";
  ShowTitle(rig);
  // From column 32 to the edge at column 80 there are 49 cells. The label takes 15, so the first
  // 34 characters of the path are shown; the blank row 21 proves that the rest does not wrap.
  EXPECT_EQ(rig.Text(20, 32, 49), ("Serial device: " + rig.p.device_name).substr(0, 49));
  EXPECT_TRUE(rig.RowBlank(21));
}

class TitleWithUnboundKey : public ::testing::TestWithParam<NamedKey> {};

TEST_P(TitleWithUnboundKey, GoesOnToThePanelInBothPrograms) {
  for (Program program : {Program::kLive, Program::kDemo}) {
    PanelRig rig(program);
    rig.keyboard.TypeAt(50, GetParam().key);
    // The script runs on well past the key at 50 ms, so that the panel has been drawn over the
    // title before the screen is examined.
    rig.keyboard.EndScriptAt(2000);
    EXPECT_EQ(rig.Run(), kScriptEnded);
    EXPECT_EQ(rig.Text(1, 22, 25), "Kenwood TS940S Controller") << rig.p.demo();
    EXPECT_NE(rig.Text(25, 70, 9), "Vers. 1.3") << rig.p.demo();
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, TitleWithUnboundKey, ::testing::ValuesIn(kUnboundExtendedKeys),
                         NameOfKey);

TEST(StartUp, TheKeyboardIsHeldAtTheTitleOnlyWhileNoKeyIsRead) {
  // cat940 holds from the start, releases for the title wait, holds again until synchronised.
  PanelRig rig;
  ShowTitle(rig);
  EXPECT_FALSE(rig.keyboard.held());
  PanelRig after;
  after.keyboard.TypeAt(50, "x");
  // This runs 10 ms after the key has ended the title wait, while the synchronisation is still
  // going on.
  after.link.At(60, [&] { EXPECT_TRUE(after.keyboard.held()); });
  EXPECT_EQ(after.Run(), kScriptEnded);
  EXPECT_FALSE(after.keyboard.held());
}

TEST(StartUp, KeysTypedDuringTheSynchronisationAreDropped) {
  PanelRig rig;
  rig.keyboard.TypeAt(10, "x");
  rig.keyboard.TypeAt(100, "Q");  // while synchronising: the keyboard is held
  rig.link.replies = {std::string(StatusReply()), std::string(StatusReply())};
  EXPECT_EQ(rig.Run(), kScriptEnded);
  EXPECT_EQ(rig.keyboard.keys_dropped(), 1);
  // Whole commands are compared, so the "SC0;LK0;LO;" of the synchronisation does not match. A
  // lone "LO;" would mean that the Q had been kept and had quit the program.
  for (const std::string& c : rig.link.Commands()) EXPECT_NE(c, "LO;");
}

TEST(StartUp, SynchronisesOnVfoBThenVfoATakingEachRecordOnceWhole) {
  PanelRig rig;
  rig.keyboard.TypeAt(10, "x");
  EXPECT_EQ(rig.Run(), kScriptEnded);
  const auto& sent = rig.link.sent;
  const std::vector<std::string> expected = {"SC0;LK0;LO;", "HD0;MS0;", "FN1;", "IF;",
                                             "FN0;", "IF;", std::string(kStatusQuery)};
  // An assertion that stops the test, because the checks below index up to sent[6] and would read
  // past the end of a shorter list.
  ASSERT_EQ(rig.link.Commands(), expected);
  // The extra character is the carriage return after each command. A command's at_ms includes its
  // own time on the line, so taking that time off the difference between two commands leaves the
  // pause between them.
  auto line = [](const std::string& c) { return FakeTransceiver::LineTimeMs(c.size() + 1); };
  // The switch to VFO B has its pause, which starts when the last character of the command
  // before it has left; each record (this rig answers at once) is taken as soon as it is whole.
  EXPECT_EQ(sent[3].at_ms - sent[2].at_ms - line(sent[3].command), 55);
  EXPECT_LE(sent[4].at_ms - sent[3].at_ms - line(sent[4].command), 2);
  EXPECT_LE(sent[6].at_ms - sent[5].at_ms - line(sent[6].command), 2);
  // Steps 1 to 3 follow each other without a pause.
  EXPECT_EQ(sent[1].at_ms - sent[0].at_ms, line(sent[1].command));
  EXPECT_EQ(sent[2].at_ms - sent[1].at_ms, line(sent[2].command));
  EXPECT_EQ(rig.p.FunctionCode, 0);
  EXPECT_EQ(rig.p.StartupPasses, 2);
  EXPECT_EQ(rig.p.VfoBText, " 14.140.00");
  EXPECT_EQ(rig.p.VfoAText, "  3.762.50");
  EXPECT_EQ(rig.p.RxPacing, 15);
}

TEST(StartUp, StrayCharactersBeforeTheRecordAreDropped) {
  PanelRig rig;
  // The stray text holds a semicolon and then runs straight into the record, so cutting at
  // semicolons alone would leave "garbage" in front of it.
  rig.link.info_b = "FN1;garbage" + rig.link.info_b;
  rig.keyboard.TypeAt(10, "x");
  EXPECT_EQ(rig.Run(), kScriptEnded);
  EXPECT_EQ(rig.p.VfoBText, " 14.140.00");
  EXPECT_EQ(rig.p.VfoBModeTag, " US");
  // The 16 cells are the label "V-B", the ten-character frequency and the three-character mode tag
  // joined together.
  EXPECT_EQ(rig.Text(4, 53, 16), "V-B 14.140.00 US");
}

TEST(StartUp, NoAnswerDecodesEmptyTextAndPollingCorrectsTheDisplay) {
  PanelRig rig;
  rig.link.info_a = "";
  rig.link.info_b = "";
  // The display drops the last digit of the frequency and pads to ten characters: 7'050'000
  // becomes "  7.050.00". Mode 1 shows as LSB.
  const std::string reply = StatusReply().Frequency(7'050'000).Mode(1);
  rig.link.replies = {reply, reply};
  rig.keyboard.TypeAt(10, "x");
  EXPECT_EQ(rig.Run(), kScriptEnded);
  EXPECT_EQ(rig.Text(5, 27, 10), "  7.050.00");
  EXPECT_EQ(rig.Text(7, 23, 3), "LSB");
  EXPECT_EQ(rig.p.FunctionCode, 0);
}

// A record with one character damaged is taken as no answer: none of its fields is decoded.
TEST(StartUp, AGarbledRecordIsTakenAsNoAnswer) {
  PanelRig rig;
  std::string garbled = StatusReply().Frequency(3'762'500).Mode(1).Rit(true).InfoRecord();
  // 0x33 ^ 0x10 is 0x23, the character '#', which cannot pass as a digit.
  garbled[7] = '\x33' ^ 0x10;  // a dropped bit in a frequency digit
  rig.link.info_a = garbled;
  rig.keyboard.TypeAt(10, "x");
  EXPECT_EQ(rig.Run(), kScriptEnded);
  EXPECT_TRUE(rig.p.FreqDigits.empty());
  // The record was built with RIT on and mode 1, so decoding its undamaged fields would show here
  // and in the mode check below.
  EXPECT_FALSE(rig.p.RitOn);
  EXPECT_EQ(rig.p.ModeCode, 0);
  EXPECT_EQ(rig.p.VfoBText, " 14.140.00");  // VFO B's whole record was taken
}

TEST(StartUp, TheEmptyAnswerItselfReadsAsVfoAWithNoModeShown) {
  PanelRig rig;
  rig.link.info_a = "";
  rig.link.info_b = "";
  rig.keyboard.TypeAt(10, "x");
  EXPECT_EQ(rig.Run(), kScriptEnded);
  EXPECT_EQ(rig.p.FunctionCode, 0);
  EXPECT_FALSE(rig.p.RitOn || rig.p.XitOn || rig.p.TransmitOn || rig.p.SplitOn);
  for (int row = 7; row <= 12; ++row) EXPECT_EQ(rig.Text(row, 23, 3), "   ") << row;
}

struct QuitCase {
  Program program;
  std::string key;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// QuitCase; failures then name the program and key.
void PrintTo(const QuitCase& c, std::ostream* os) {
  *os << (c.program == Program::kDemo ? "cat940demo" : "cat940") << ", key " << c.key;
}

class QuitTest : public ::testing::TestWithParam<QuitCase> {};

TEST_P(QuitTest, QuitEndsTheProgramWithAClearScreen) {
  PanelRig rig(GetParam().program);
  rig.link.standing_reply = StatusReply().Transmit(true);
  rig.keyboard.TypeAt(10, "x");
  // The key comes long after the synchronisation, during which the held keyboard would drop it.
  rig.keyboard.TypeAt(2000, GetParam().key);
  EXPECT_EQ(rig.Run(), 0);
  for (int row = 1; row <= 25; ++row) EXPECT_TRUE(rig.RowBlank(row)) << row;
  // Only the live program is required to have closed its link.
  EXPECT_FALSE(rig.link.open() && !rig.p.demo());
  const std::vector<std::string> commands = rig.link.Commands();
  ASSERT_FALSE(commands.empty());
  if (rig.p.demo()) {
    EXPECT_EQ(commands.back(), kStatusQuery);  // the demo sends nothing on quitting
  } else {
    EXPECT_EQ(commands.back(), "LO;");  // even while transmitting: no switch back to receive
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, QuitTest,
                         ::testing::Values(QuitCase{Program::kLive, "Q"}, QuitCase{Program::kLive, "q"},
                                           QuitCase{Program::kDemo, "Q"}, QuitCase{Program::kDemo, "q"}),
                         [](const auto& info) {
                           const bool demo = info.param.program == Program::kDemo;
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, and they must be unique: "Live_Q" and "Live_q" differ by case
                           // alone.
                           return std::string(demo ? "Demo_" : "Live_") + info.param.key;
                         });

TEST(Quit, DemoStaysWhileItsMemoryFunctionOrAScanRuns) {
  // Each flag gets a fresh rig and is set alone, so each must block quitting by itself.
  // DispatchKey is called directly, without a title screen or synchronisation first.
  for (bool PanelState::*flag : {&PanelState::MemoryModeOn, &PanelState::MemScanOn, &PanelState::ProgScanOn}) {
    PanelRig rig(Program::kDemo);
    rig.p.*flag = true;
    rig.p.KeyText = "Q";
    EXPECT_NO_THROW(DispatchKey(rig.p));
    EXPECT_NE(rig.Text(23, 35, 4), "QUIT");
  }
}

}  // namespace
}  // namespace cat940::testing
