// SPDX-License-Identifier: GPL-3.0-or-later
// DecodeStatusField: the decoded fields and the screen cells and colours it leaves.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/formats.h"
#include "panel/operations.h"
#include "screen/screen_fixture.h"
#include "screen/status_display.h"

namespace cat940 {
namespace {

using testing::ScreenFixture;

// +0000 offset, RIT and XIT off, bank 1 channel 8, receiving, LSB, VFO A, no scan, no split.
constexpr std::string_view kExampleStatus = "+00000010801000";

// Positions count from 1, as the status and flags constants do, and must lie within the text.
// With("LK0;HD0;MS0", 3, '1') gives "LK1;HD0;MS0"; the field passed in is not changed.
std::string With(std::string_view field, int position, char ch) {
  std::string text(field);
  text[static_cast<std::size_t>(position - 1)] = ch;
  return text;
}

// Folds blinking into the colour number by adding 16, so one int describes both: blinking 15 is
// expected as 31. The background is not looked at.
int ColourAt(const Panel& p, int row, int column) {
  const Cell& cell = p.screen.At(row, column);
  return cell.foreground + (cell.blink ? 16 : 0);
}

// Every cell of the text at (row, column) holds its character in the colour.
void ExpectText(const Panel& p, int row, int column, std::string_view text, int colour) {
  EXPECT_EQ(p.screen.Text(row, column, static_cast<int>(text.size())), text)
      << "at (" << row << ", " << column << ")";
  // Blanks have their colour checked too, so an expected text of spaces tells a field erased in
  // colour 13 from one erased in colour 7.
  for (std::size_t i = 0; i < text.size(); ++i)
    EXPECT_EQ(ColourAt(p, row, column + static_cast<int>(i)), colour)
        << "colour at (" << row << ", " << column + static_cast<int>(i) << ")";
}

// The default argument lets TEST_F build the fixture without parameters, while the demo variant
// below hands in its own program. Repeated Decode calls in one test work on the same panel, so
// flags, screen and the startup count carry over.
struct DecodeTest : ::testing::Test {
  explicit DecodeTest(Program program = Program::kLive) : f(program) {}
  void Decode(std::string_view status) {
    p.StatusField = std::string(status);
    DecodeStatusField(p);
  }
  ScreenFixture f;
  // Declared after f because it refers to the panel inside it, and members are initialised in
  // order of declaration.
  Panel& p = f.panel;
};

struct DemoDecodeTest : DecodeTest {
  DemoDecodeTest() : DecodeTest(Program::kDemo) {}
};

TEST_F(DecodeTest, WorkedExampleInTheMainLoop) {
  // Puts the panel past its startup decodes; before that, a zero offset and the mode tag beside it
  // would not be written.
  p.StartupPasses = 3;
  p.FreqText = "  3.762.50";
  Decode(kExampleStatus);

  EXPECT_EQ(p.ModeCode, 1);
  EXPECT_EQ(p.ModeTag, " LS");
  EXPECT_EQ(p.FunctionCode, 0);
  EXPECT_EQ(p.MemBank, "1");
  EXPECT_EQ(p.MemChannel, "8");
  EXPECT_FALSE(p.RitOn || p.XitOn || p.TransmitOn || p.ProgScanOn || p.SplitOn);
  // With function 0 the decode also stores the current frequency text and mode tag as those of VFO
  // A.
  EXPECT_EQ(p.VfoAText, "  3.762.50");
  EXPECT_EQ(p.VfoAModeTag, " LS");

  ExpectText(p, 4, 25, " VFO-A      ", 13);
  ExpectText(p, 4, 37, "1   ", 7);
  ExpectText(p, 4, 42, "8", 7);
  // The legend offers the VFO one would switch to, so it shows B while A is in use.
  ExpectText(p, 19, 39, "B", 7);
  ExpectText(p, 19, 6, "MEMORY", 7);
  ExpectText(p, 7, 23, "LSB", 7);
  ExpectText(p, 5, 45, " 0.000", 7);
  ExpectText(p, 5, 66, " LS", 7);
  ExpectText(p, 11, 7, "RCV", 7);
  EXPECT_EQ(p.screen.Colour(), 7);
}

TEST_F(DecodeTest, VfoBNamesItselfAndOffersA) {
  Decode(With(kExampleStatus, status::kFunction, '1'));
  ExpectText(p, 4, 25, " VFO-B      ", 13);
  ExpectText(p, 19, 39, "A", 7);
}

// The live program writes the whole label in 13; the demo changes colour after the dash at column
// 29, so the label is checked in two pieces.
TEST_F(DemoDecodeTest, VfoLabelIsWhiteWithTheLetterInMagenta) {
  Decode(kExampleStatus);
  ExpectText(p, 4, 25, " VFO-", 7);
  ExpectText(p, 4, 30, "A      ", 13);
  ExpectText(p, 4, 37, "1   ", 7);
}

TEST_F(DecodeTest, OffsetTextAndWhenItIsWritten) {
  // The offset is written once two decodes have gone by, or at any time when it is negative. A
  // positive value gets a blank in place of the sign, which keeps the text six columns wide.
  struct Case {
    std::string offset;
    int startup_passes;
    std::string text;
    bool written;
  };
  const std::vector<Case> cases = {
      {"-0125", 0, "-0.125", true},  {"-0125", 1, "-0.125", true},
      {"+0125", 0, " 0.125", false}, {"+0000", 1, " 0.000", false},
      {"+0000", 2, " 0.000", true},  {"+9990", 3, " 9.990", true},
      {"-0000", 0, " 0.000", false},  // minus zero is not negative
      {"+0X2 ", 3, " 0.020", true},   // garbled digits read as 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset + " after " + std::to_string(c.startup_passes) + " decodes");
    ScreenFixture fresh;
    Panel& q = fresh.panel;
    // The marks show whether the field was written at all: if the decode skips it, they survive,
    // where an empty screen could not tell skipping from erasing.
    Print(q, 5, 45, "######");
    q.StartupPasses = c.startup_passes;
    // The sign and four digits are the first five characters of the status, so the case's offset
    // replaces just those: "-0125" is followed by the example's remaining ten characters.
    q.StatusField = c.offset + std::string(kExampleStatus.substr(5));
    DecodeStatusField(q);
    EXPECT_EQ(q.OffsetText, c.text);
    EXPECT_EQ(q.screen.Text(5, 45, 6), c.written ? c.text : "######");
  }
}

// Nothing but the decode itself runs here, so it must also be what moves the startup count on.
TEST_F(DecodeTest, OffsetAppearsOnlyAfterTheTwoStartupDecodes) {
  Decode(kExampleStatus);
  Decode(kExampleStatus);
  EXPECT_EQ(p.screen.Text(5, 45, 6), "      ");
  Decode(kExampleStatus);
  EXPECT_EQ(p.screen.Text(5, 45, 6), " 0.000");
}

struct Placed {
  int row;
  int column;
  std::string text;
  int colour;
};

struct IndicatorCase {
  const char* name;
  int position;
  // A pointer to member lets one loop check a different flag for each case. Panel inherits these
  // flags from PanelState, which is why the pointer can be applied to a Panel.
  bool PanelState::*flag;
  std::vector<Placed> on;
  std::vector<Placed> off;
};

// The off lists are checked on the panel that has just shown the on state, so they prove erasing
// and not just an empty screen. Indicators turn blank, while legend words keep their text and go
// back to 7. "SEND   " is padded to seven so that it covers the longer "RECEIVE".
TEST_F(DecodeTest, EveryIndicatorOnAndOff) {
  const std::vector<IndicatorCase> cases = {
      {"RIT", status::kRit, &PanelState::RitOn,
       {{4, 44, "RIT", 15}, {7, 60, "RIT", 15}, {19, 50, "RIT", 15}},
       {{4, 44, "   ", 7}, {7, 60, "   ", 7}, {19, 50, "RIT", 7}}},
      {"XIT", status::kXit, &PanelState::XitOn,
       {{4, 48, "XIT", 15}, {7, 64, "XIT", 15}, {20, 50, "XIT", 15}},
       {{4, 48, "   ", 7}, {7, 64, "   ", 7}, {20, 50, "XIT", 7}}},
      {"transmit", status::kTransmit, &PanelState::TransmitOn,
       {{7, 7, "SEND", 15}, {23, 50, "RECEIVE", 15}, {23, 21, "RECEIVE", 15}, {11, 7, "   ", 13}},
       {{11, 7, "RCV", 7}, {23, 50, "SEND   ", 7}, {23, 21, "SEND   ", 7}, {7, 7, "    ", 7}}},
      {"program scan", status::kProgScan, &PanelState::ProgScanOn,
       {{7, 50, "Pg.S", 15}, {21, 21, "PG. SCAN", 15}},
       {{7, 50, "          ", 7}, {21, 21, "PG. SCAN", 7}}},
      {"split", status::kSplit, &PanelState::SplitOn,
       {{7, 34, "Split", 15}, {10, 40, "SPLIT", 15}, {22, 50, "SPLIT", 15}},
       {{7, 34, "     ", 7}, {10, 40, "     ", 7}, {22, 50, "SPLIT", 7}}},
  };
  for (const IndicatorCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenFixture fresh;
    Panel& q = fresh.panel;
    q.StatusField = With(kExampleStatus, c.position, '1');
    DecodeStatusField(q);
    EXPECT_TRUE(q.*c.flag);
    for (const Placed& t : c.on) ExpectText(q, t.row, t.column, t.text, t.colour);
    q.StatusField = std::string(kExampleStatus);
    DecodeStatusField(q);
    EXPECT_FALSE(q.*c.flag);
    for (const Placed& t : c.off) ExpectText(q, t.row, t.column, t.text, t.colour);
  }
}

// The live program erases the receive text in 13, the demo in 7. The cells look the same, and only
// their stored colour differs.
TEST_F(DemoDecodeTest, TransmitBlanksReceiveInWhite) {
  Decode(With(kExampleStatus, status::kTransmit, '1'));
  ExpectText(p, 7, 7, "SEND", 15);
  ExpectText(p, 11, 7, "   ", 7);
}

TEST_F(DecodeTest, ProgramScanOffErasesTheHoldIndicatorToo) {
  Decode(With(kExampleStatus, status::kProgScan, '1'));
  // Hold is displayed because the program scan was just decoded as on. The ASSERT makes sure it is
  // there, as otherwise the blanks at the end would prove nothing. The ten blanks from column 50
  // reach to 59 and so cover "Hold" at 55 to 58.
  p.FlagsField = "LK0;HD1;MS0";
  DecodeFlags(p);
  ASSERT_EQ(p.screen.Text(7, 55, 4), "Hold");
  Decode(kExampleStatus);
  EXPECT_EQ(p.screen.Text(7, 50, 10), std::string(10, ' '));
}

// While the tuner is active the transmit digit is skipped altogether: neither the flag nor any of
// the cells tied to it changes. The same status takes effect as soon as the tuner is done.
TEST_F(DecodeTest, TunerActiveFreezesTransmit) {
  p.TunerActive = true;
  Decode(With(kExampleStatus, status::kTransmit, '1'));
  EXPECT_FALSE(p.TransmitOn);
  EXPECT_EQ(p.screen.Text(7, 7, 4), "    ");
  EXPECT_EQ(p.screen.Text(23, 21, 7), "       ");
  EXPECT_EQ(p.screen.Text(11, 7, 3), "   ");  // "RCV" not written either

  p.TunerActive = false;
  Decode(With(kExampleStatus, status::kTransmit, '1'));
  EXPECT_TRUE(p.TransmitOn);
}

// During a memory scan the digit is ignored in both directions: a '1' does not set the flag, and a
// '0' does not clear one that is already set.
TEST_F(DecodeTest, MemoryScanIgnoresTheProgramScanDigit) {
  p.MemScanOn = true;
  Decode(With(kExampleStatus, status::kProgScan, '1'));
  EXPECT_FALSE(p.ProgScanOn);
  EXPECT_EQ(p.screen.Text(7, 50, 4), "    ");

  p.ProgScanOn = true;
  Decode(kExampleStatus);
  EXPECT_TRUE(p.ProgScanOn);
}

// The message is 46 characters long and covers columns 15 to 60 of row 15, hence the 46 blanks
// expected wherever it is erased.
constexpr std::string_view kLockOutMessage = "Selected keys will be locked out at this time!";

// Lock and transmit share one message, which may go only when both are off. This test ends
// transmission first with the lock on and then with it off; a later test covers the lock ending
// during a transmission.
TEST_F(DecodeTest, LockOutMessageFollowsLockAndTransmit) {
  const std::string transmitting = With(kExampleStatus, status::kTransmit, '1');
  Decode(transmitting);
  ExpectText(p, 15, 15, kLockOutMessage, 13);

  // Lock on: transmit turning off keeps the message.
  p.FlagsField = "LK1;HD0;MS0";
  DecodeFlags(p);
  Decode(kExampleStatus);
  ExpectText(p, 15, 15, kLockOutMessage, 13);

  // Lock off: transmit turning off erases it.
  p.FlagsField = "LK0;HD0;MS0";
  DecodeFlags(p);
  Decode(transmitting);
  Decode(kExampleStatus);
  EXPECT_EQ(p.screen.Text(15, 15, 46), std::string(46, ' '));
}

// The seventh character checked is the blank after "prompt", so a write that starts past the word
// is noticed as well.
TEST_F(DemoDecodeTest, LockOutMessageIsNeitherShownNorErased) {
  Print(p, 15, 15, "prompt");
  Decode(With(kExampleStatus, status::kTransmit, '1'));
  EXPECT_EQ(p.screen.Text(15, 15, 7), "prompt ");
  Decode(kExampleStatus);
  EXPECT_EQ(p.screen.Text(15, 15, 7), "prompt ");
}

// DecodeFlags: lock, hold and memory scan from FlagsField.

struct FlagsCase {
  const char* name;
  int position;
  // Works as in IndicatorCase, but the position counts within the flags text, where the digits
  // stand in "LK0;HD0;MS0".
  bool PanelState::*flag;
  std::vector<Placed> on;
  std::vector<Placed> off;
};

// Hold is the one indicator that blinks, which ColourAt reports as 15 + 16 = 31, both in the
// status row and on its legend word.
TEST_F(DecodeTest, EveryFlagIndicatorOnAndOff) {
  const std::vector<FlagsCase> cases = {
      {"lock", flags::kLock, &PanelState::LockOn,
       {{4, 17, "F.LOCK", 15}, {11, 40, "F.LOCK", 15}, {21, 50, "F.LOCK", 15}},
       {{4, 17, "      ", 7}, {11, 40, "      ", 7}, {21, 50, "F.LOCK", 7}}},
      {"hold", flags::kHold, &PanelState::HoldOn,
       {{7, 55, "Hold", 31}, {22, 21, "S. HOLD", 31}},
       {{7, 55, "    ", 7}, {22, 21, "S. HOLD", 7}}},
      {"memory scan", flags::kMemScan, &PanelState::MemScanOn,
       {{7, 46, "M/S", 15}, {22, 6, "M. SCAN", 15}},
       {{7, 46, "   ", 7}, {22, 6, "M. SCAN", 7}}},
  };
  for (const FlagsCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenFixture fresh;
    Panel& q = fresh.panel;
    q.ProgScanOn = true;  // keeps the hold indicator while no memory scan runs
    q.FlagsField = With("LK0;HD0;MS0", c.position, '1');
    DecodeFlags(q);
    EXPECT_TRUE(q.*c.flag);
    for (const Placed& t : c.on) ExpectText(q, t.row, t.column, t.text, t.colour);
    q.FlagsField = "LK0;HD0;MS0";
    DecodeFlags(q);
    EXPECT_FALSE(q.*c.flag);
    for (const Placed& t : c.off) ExpectText(q, t.row, t.column, t.text, t.colour);
    EXPECT_EQ(q.screen.Colour(), 7);
  }
}

// HoldOn follows the digit in all three cases; only the display depends on a scan. In the last
// case the memory scan digit of the same flags text already counts, without an earlier decode.
TEST_F(DecodeTest, HoldIsShownOnlyWhileAScanRuns) {
  struct Case {
    const char* flags;
    bool program_scan;
    const char* shown;
  };
  const std::vector<Case> cases = {
      {"LK0;HD1;MS0", false, "    "},
      {"LK0;HD1;MS0", true, "Hold"},
      {"LK0;HD1;MS1", false, "Hold"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.flags) + (c.program_scan ? " with program scan" : ""));
    ScreenFixture fresh;
    Panel& q = fresh.panel;
    q.ProgScanOn = c.program_scan;
    q.FlagsField = c.flags;
    DecodeFlags(q);
    EXPECT_TRUE(q.HoldOn);
    EXPECT_EQ(q.screen.Text(7, 55, 4), c.shown);
  }
}

// The mirror of the earlier lock-out test: here the lock ends first. Transmission still needs the
// message, so it is left for the status decode to erase when transmitting stops.
TEST_F(DecodeTest, LockOutMessageStaysWhileTransmittingAfterTheLockGoesOff) {
  p.FlagsField = "LK1;HD0;MS0";
  DecodeFlags(p);
  ExpectText(p, 15, 15, kLockOutMessage, 13);
  EXPECT_EQ(p.screen.Colour(), 7);

  Decode(With(kExampleStatus, status::kTransmit, '1'));
  p.FlagsField = "LK0;HD0;MS0";
  DecodeFlags(p);
  ExpectText(p, 15, 15, kLockOutMessage, 13);

  Decode(kExampleStatus);
  EXPECT_EQ(p.screen.Text(15, 15, 46), std::string(46, ' '));
}

TEST_F(DemoDecodeTest, LockNeitherShowsNorErasesTheLockOutMessage) {
  p.FlagsField = "LK1;HD0;MS0";
  DecodeFlags(p);
  ExpectText(p, 4, 17, "F.LOCK", 15);
  EXPECT_EQ(p.screen.Text(15, 15, 46), std::string(46, ' '));

  // The demo uses row 15 without the message, so turning the lock off must not blank the text
  // found there.
  Print(p, 15, 15, "prompt");
  p.FlagsField = "LK0;HD0;MS0";
  DecodeFlags(p);
  EXPECT_EQ(p.screen.Text(15, 15, 6), "prompt");
}

TEST_F(DecodeTest, GarbledOrShortFlagsReadAsOff) {
  for (const std::string field : {"", "LK", "LK1", "LKx;HD?;MS\xff"}) {
    SCOPED_TRACE(field);
    ScreenFixture fresh;
    Panel& q = fresh.panel;
    // All three start as on, so the test fails if a missing or unreadable digit merely leaves the
    // old value in place.
    q.LockOn = q.HoldOn = q.MemScanOn = true;
    q.FlagsField = field;
    DecodeFlags(q);
    // "LK1" is cut off right after the lock digit: the lock is still read, while hold and memory
    // scan lie past the end and become off.
    EXPECT_EQ(q.LockOn, field == "LK1");
    EXPECT_FALSE(q.HoldOn || q.MemScanOn);
  }
}

// Function 2 selects memory. The notice on row 17 stays while memory operation lasts and is erased
// only on the change back to a VFO, over 79 columns.
TEST_F(DecodeTest, MemoryFunctionLabelAndLegend) {
  Print(p, 17, 1, "memory notice");
  Decode(With(kExampleStatus, status::kFunction, '2'));
  EXPECT_TRUE(p.MemoryModeOn);
  ExpectText(p, 4, 25, "MEMORY BANK ", 13);
  ExpectText(p, 4, 37, "1", 15);
  ExpectText(p, 4, 38, " CH", 13);
  ExpectText(p, 4, 42, "8", 15);
  ExpectText(p, 19, 6, "MEMORY", 15);
  EXPECT_EQ(p.screen.Text(17, 1, 13), "memory notice");

  // The transceiver back on a VFO ends the memory function and erases its notice.
  Decode(kExampleStatus);
  EXPECT_FALSE(p.MemoryModeOn);
  ExpectText(p, 19, 6, "MEMORY", 7);
  EXPECT_EQ(p.screen.Text(17, 1, 79), std::string(79, ' '));
}

// No frame is drawn in this test, so the six cells start out blank; they would hold "MEMORY" if
// the decode had written the legend word in either colour.
TEST_F(DecodeTest, MemoryScanLeavesTheMemoryLegendWordAlone) {
  p.MemScanOn = true;
  Decode(With(kExampleStatus, status::kFunction, '2'));
  ExpectText(p, 19, 6, "      ", 7);
}

TEST_F(DemoDecodeTest, MemoryFunctionLabelInWhite) {
  Decode(With(kExampleStatus, status::kFunction, '2'));
  ExpectText(p, 4, 25, "MEMORY BANK ", 7);
  ExpectText(p, 4, 37, "1", 13);  // from the bank digits, not written again
  ExpectText(p, 4, 39, "CH", 7);
  ExpectText(p, 4, 42, "8", 13);
}

// The channel is highlighted, in 15 live and 13 in the demo, under function 2 or during a memory
// scan. The bank stays highlighted only under function 2, so live function 1 with a scan gives
// bank 7 and channel 15.
TEST_F(DecodeTest, BankAndChannelColours) {
  struct Case {
    Program program;
    char function;
    bool memory_scan;
    int bank_colour;
    int channel_colour;
  };
  // In VFO operation the label rewrites the bank digit in white.
  const std::vector<Case> cases = {
      {Program::kLive, '0', false, 7, 7},  {Program::kLive, '1', true, 7, 15},
      {Program::kLive, '2', false, 15, 15}, {Program::kDemo, '0', false, 7, 7},
      {Program::kDemo, '0', true, 7, 13},  {Program::kDemo, '2', false, 13, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program == Program::kDemo ? "demo" : "live") + " function " +
                 c.function + (c.memory_scan ? " scanning" : ""));
    ScreenFixture fresh(c.program);
    Panel& q = fresh.panel;
    q.MemScanOn = c.memory_scan;
    q.StatusField = With(With(kExampleStatus, status::kFunction, c.function), status::kBank, '3');
    DecodeStatusField(q);
    ExpectText(q, 4, 37, "3", c.bank_colour);
    ExpectText(q, 4, 42, "8", c.channel_colour);
  }
}

// The first decode sets a known tag and fills a row of the mode column, so that keeping the one
// and blanking the other can both be seen.
TEST_F(DecodeTest, ModeOutsideTheTableKeepsTheTagAndBlanksTheColumn) {
  Decode(With(kExampleStatus, status::kMode, '2'));
  ASSERT_EQ(p.ModeTag, " US");
  Decode(With(kExampleStatus, status::kMode, '7'));
  EXPECT_EQ(p.ModeCode, 7);
  EXPECT_EQ(p.ModeTag, " US");
  for (int row = 7; row <= 12; ++row) EXPECT_EQ(p.screen.Text(row, 23, 3), "   ") << row;
}

// The inputs are empty, too short, a reply of another kind, and text without a single digit. Each
// must decode to the same zeros as a field full of '0', which also means VFO A, and must not read
// past the end of the text.
TEST_F(DecodeTest, GarbledOrShortFieldsReadAsZero) {
  for (const std::string field : {"", "+00", "LK0;HD0;MS0;IF", "\xff\x01 ?*Zz+-%x#!~@^"}) {
    SCOPED_TRACE(field);
    ScreenFixture fresh;
    Panel& q = fresh.panel;
    // Set beforehand because mode code 0 has no tag of its own: the old one must survive the
    // decode.
    q.ModeTag = " CW";
    q.StatusField = field;
    DecodeStatusField(q);
    EXPECT_EQ(q.ModeCode, 0);
    EXPECT_EQ(q.ModeTag, " CW");
    EXPECT_EQ(q.FunctionCode, 0);
    EXPECT_EQ(q.MemBank, "0");
    EXPECT_EQ(q.MemChannel, "0");
    EXPECT_EQ(q.OffsetText, " 0.000");
    EXPECT_FALSE(q.RitOn || q.XitOn || q.TransmitOn || q.ProgScanOn || q.SplitOn);
    ExpectText(q, 4, 25, " VFO-A      ", 13);
  }
}

}  // namespace
}  // namespace cat940
