// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/formats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace cat940 {
namespace {

// Checks how replies are cut into fields and judged whole, and that command texts are built
// character for character. Many of the reply tests copy this 50-character text, change a position
// and read it back. Positions count from 1: the flag digits stand at 3, 7 and 11, the information
// record runs from 13 to 50, its frequency from 15 to 25, and the status field from 31 to 45.
// Changing this text means recounting the positions and values spelled out in the tests.
constexpr std::string_view kWorkedExample =
    "LK0;HD0;MS0;IF0000376250000000+00000010801000    ;";

TEST(StatusReplyLayout, WorkedExampleSlices) {
  ASSERT_EQ(kWorkedExample.size(), 50u);
  EXPECT_EQ(SliceOf(kWorkedExample, kFlagsSlice), "LK0;HD0;MS0");
  // These seven digits stand at 18 to 24, inside the eleven-digit frequency "00003762500": its
  // first three zeros and its last zero are left out.
  EXPECT_EQ(SliceOf(kWorkedExample, kFreqDigitsSlice), "0376250");
  EXPECT_EQ(SliceOf(kWorkedExample, kStatusFieldSlice), "+00000010801000");
}

TEST(StatusReplyLayout, ShortOrArbitraryRepliesReadSafely) {
  EXPECT_EQ(SliceOf("LK0;", kStatusFieldSlice), "");
  // The text ends at position 22 and the slice begins at 18, so five of its seven digits are there
  // and come back without padding.
  EXPECT_EQ(SliceOf(std::string_view("LK0;HD0;MS0;IF00003762", 22), kFreqDigitsSlice), "03762");
  // The length is passed because a plain C string would end at the first NUL.
  const std::string junk("\0\xff\xff\0", 4);
  EXPECT_EQ(DigitAt(junk, 1), 0);
  EXPECT_EQ(DigitAt(junk, 2), 0);
  EXPECT_EQ(DigitAt(junk, 400), 0);
  // Position 0 lies before the text, since positions count from 1; it reads as 0 just as a
  // position past the end does.
  EXPECT_EQ(DigitAt(junk, 0), 0);
  EXPECT_EQ(DigitAt("LK1", 3), 1);
}

// One change to the worked example: a character replaced at a position, or one taken out.
struct LayoutCase {
  const char* name;
  int position;
  char replacement;  // '\0': the character is taken out
  // The verdict expected for the full reply, and also for its information record when the change
  // lies inside that record.
  bool whole;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class StatusReplyWholeness : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(StatusReplyWholeness, EveryReadFieldAndSeparatorIsChecked) {
  std::string reply(kWorkedExample);
  const LayoutCase& c = GetParam();
  if (c.replacement == '\0') {
    // Positions count from 1 and string indexes from 0, hence the minus one. Taking out position
    // 20 moves all that follows one place to the left and leaves 49 characters.
    reply.erase(static_cast<std::size_t>(c.position - 1), 1);
  } else {
    SetCharAt(reply, c.position, c.replacement);
  }
  EXPECT_EQ(WholeStatusReply(reply), c.whole) << reply;
  // The information record is the same layout from position 13 on.
  if (c.position > kInfoRecordShift) {
    // Cutting off the first twelve characters also cuts off a change made there. The garbled lock
    // digit at 3, for example, would leave an intact record, so such cases are kept out by the
    // condition above.
    EXPECT_EQ(WholeInfoRecord(reply.substr(kInfoRecordShift)), c.whole) << reply;
  }
}

// The cases expecting false garble a character that must hold: a letter, a separator, a digit, or
// a value out of range such as bank 0 or 5. Those expecting true fix what has to stay accepted,
// including characters at 27 and 47, which belong to no field. The last argument turns each name
// into part of the test's name, so names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Changes, StatusReplyWholeness,
    ::testing::Values(LayoutCase{"Unchanged", 1, 'L', true},
                      LayoutCase{"FrequencyDigitGarbled", 20, 'X', false},
                      LayoutCase{"FrequencyDigitBlank", 16, ' ', false},
                      LayoutCase{"FrequencyDigitMissing", 20, '\0', false},
                      LayoutCase{"LockNotOnOrOff", 3, '2', false},
                      LayoutCase{"MemoryScanGarbled", 11, '\xff', false},
                      LayoutCase{"SemicolonGarbled", 8, ':', false},
                      LayoutCase{"LastSemicolonMissing", 50, '\0', false},
                      LayoutCase{"LetterGarbled", 14, 'G', false},
                      LayoutCase{"OffsetSignMissing", 31, '0', false},
                      LayoutCase{"OffsetDigitGarbled", 33, 'o', false},
                      LayoutCase{"RitNotOnOrOff", 36, '9', false},
                      LayoutCase{"BankZero", 38, '0', false},
                      LayoutCase{"BankFive", 38, '5', false},
                      LayoutCase{"ChannelTensNotZero", 39, '1', false},
                      LayoutCase{"ChannelGarbled", 40, ';', false},
                      LayoutCase{"TransmitBlank", 41, ' ', false},
                      LayoutCase{"ModeNotADigit", 42, 'x', false},
                      LayoutCase{"FunctionThree", 43, '3', false},
                      LayoutCase{"SplitGarbled", 45, 'S', false},
                      LayoutCase{"ModeSix", 42, '6', true},
                      // An empty memory channel's: the display shows a mode outside 1 to 6 as none.
                      LayoutCase{"ModeZero", 42, '0', true},
                      LayoutCase{"ModeSeven", 42, '7', true},
                      LayoutCase{"MemoryFunction", 43, '2', true},
                      LayoutCase{"NegativeOffset", 31, '-', true},
                      LayoutCase{"UnreadAfterTheFrequency", 27, '?', true},
                      LayoutCase{"UnreadBeforeTheEnd", 47, 'Z', true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StatusReplyWholeness, OnlyTheWholeLength) {
  const std::string reply(kWorkedExample);
  EXPECT_TRUE(WholeStatusReply(reply));
  // 45 characters reach just past the split digit, the last field that is read, and still do not
  // count as whole. With 49 refused as well as 51, the length must match exactly.
  EXPECT_FALSE(WholeStatusReply(reply.substr(0, 45)));
  EXPECT_FALSE(WholeStatusReply(reply.substr(0, 49)));
  EXPECT_FALSE(WholeStatusReply(reply + ";"));
  EXPECT_FALSE(WholeStatusReply(""));
  // A full status reply is no information record, although it ends with one: 50 characters against
  // 38.
  EXPECT_FALSE(WholeInfoRecord(reply));
  EXPECT_TRUE(WholeInfoRecord(reply.substr(kInfoRecordShift)));
  EXPECT_FALSE(WholeInfoRecord(reply.substr(kInfoRecordShift + 1)));
}

TEST(MemoryRecordWholeness, TheChannelAskedForLaidOutUpToItsSemicolon) {
  // Bank digit at 4, channel at 5 and 6, frequency at 7 to 17, mode 3 at 18, five more zeros, and
  // the semicolon at 24.
  const std::string record = "MR01090001400000030" "0000;";
  EXPECT_TRUE(WholeMemoryRecord(record, 1, 9));
  EXPECT_FALSE(WholeMemoryRecord(record, 1, 0));  // another channel's record
  EXPECT_FALSE(WholeMemoryRecord(record, 2, 9));
  EXPECT_FALSE(WholeMemoryRecord(record.substr(0, 23), 1, 9));  // its end not come
  std::string garbled = record;
  // Position 12 lies within the frequency digits.
  SetCharAt(garbled, 12, '#');
  EXPECT_FALSE(WholeMemoryRecord(garbled, 1, 9));
  std::string no_mode = record;
  // Mode 0 makes a memory record not whole, whereas a status reply with mode 0 is accepted.
  SetCharAt(no_mode, kMemoryModePosition, '0');
  EXPECT_FALSE(WholeMemoryRecord(no_mode, 1, 9));
}

TEST(CommandTexts, FrequencyFields) {
  // Seven digits get three zeros in front and one behind: "0376250" becomes "00003762500", which
  // goes between FA and the semicolon.
  EXPECT_EQ(VfoFrequencyCommand('A', FrequencyFromDigits("0376250")), "FA00003762500;");
  EXPECT_EQ(VfoFrequencyCommand('A', FrequencyFromTens(2999999)), "FA00029999990;");
}

}  // namespace
}  // namespace cat940

namespace cat940 {
namespace {

TEST(CommandTexts, EveryBuilderAgainstItsText) {
  struct Case {
    std::string built;
    const char* text;
  };
  // The numbers show each layout. MC409 has the bank followed by two channel digits, while MR0409
  // puts a zero before the bank. The MW text is 0, bank 2, channel 03, eleven frequency digits,
  // mode 1 and five zeros. A negative count of tens gives the same text as its magnitude, and two
  // commands can be joined simply by appending one to the other.
  const std::vector<Case> cases = {
      {VfoFrequencyCommand('A', FrequencyFromDigits("0376250")), "FA00003762500;"},
      {VfoFrequencyCommand('B', FrequencyFromDigits("1420000")), "FB00014200000;"},
      {VfoFrequencyCommand('A', FrequencyFromTens(2999999)), "FA00029999990;"},
      {VfoFrequencyCommand('B', FrequencyFromTens(1)), "FB00000000010;"},
      {VfoFrequencyCommand('A', FrequencyFromTens(-376250)), "FA00003762500;"},
      {VfoFrequencyCommand('A', FrequencyFromTens(0)), "FA00000000000;"},
      {VbtCommand(5), "VB05;"},
      {VbtCommand(30), "VB30;"},
      {VbtCommand(0), "VB00;"},
      {SlopeLowCommand(7), "SL07;"},
      {SlopeHighCommand(12), "SH12;"},
      {MemorySelectCommand(4, 9), "MC409;"},
      {MemorySelectCommand(1, 0), "MC100;"},
      {MemoryReadCommand(4, 9), "MR0409;"},
      {MemoryReadCommand(2, 0), "MR0200;"},
      {MemoryWriteCommand(2, 3, FrequencyFromDigits("0705000"), 1), "MW020300007050000100000;"},
      {SelectFunctionCommand(0), "FN0;"},
      {SelectFunctionCommand(1), "FN1;"},
      {SelectFunctionCommand(2), "FN2;"},
      {ModeCommand(1), "MD1;"},
      {ModeCommand(6), "MD6;"},
      {OnOffCommand("RT", true), "RT1;"},
      {OnOffCommand("XT", false), "XT0;"},
      {OnOffCommand("LK", true), "LK1;"},
      {OnOffCommand("SP", false), "SP0;"},
      {OnOffCommand("MS", true), "MS1;"},
      {OnOffCommand("HD", false), "HD0;"},
      {OnOffCommand("SC", true), "SC1;"},
      {VfoFrequencyCommand('A', FrequencyFromDigits("1420000")) + ModeCommand(2),
       "FA00014200000;MD2;"},
  };
  // One side is a std::string, so the characters are compared and not the pointers.
  for (const Case& c : cases) EXPECT_EQ(c.built, c.text);
}

TEST(CommandTexts, FixedTextsAndLengths) {
  EXPECT_EQ(kStatusQuery, "LK;HD;MS;IF;");
  EXPECT_EQ(kInfoQuery, "IF;");
  EXPECT_EQ(kPlainStateCommands, "SC0;LK0;LO;");
  EXPECT_EQ(kScansOffCommands, "HD0;MS0;");
  EXPECT_EQ(kControlsNormalCommand, "LO;");
  EXPECT_EQ(kClearOffsetCommand, "RC;");
  EXPECT_EQ(kOffsetUpCommand, "RU;");
  EXPECT_EQ(kOffsetDownCommand, "RD;");
  EXPECT_EQ(kTransmitCommand, "TX;");
  EXPECT_EQ(kReceiveCommand, "RX;");
  EXPECT_EQ(kTunerStartCommand, "AT1;");
  // Two letters, eleven digits and the semicolon make 14; a mode command adds four more, giving
  // the 18 below.
  EXPECT_EQ(VfoFrequencyCommand('A', FrequencyFromTens(376250)).size(), 14u);
  EXPECT_EQ(MemoryWriteCommand(2, 3, FrequencyFromDigits("0705000"), 1).size(), 24u);
  EXPECT_EQ((VfoFrequencyCommand('B', FrequencyFromTens(700000)) + ModeCommand(3)).size(), 18u);
}

TEST(CommandTexts, OnlyQueriesChangeNothing) {
  for (std::string_view queries : {"LK;HD;MS;IF;", "IF;", "MR0109;", "LK;"}) {
    EXPECT_TRUE(OnlyQueries(queries)) << queries;
  }
  // One changing command spoils the whole text, as in "IF;FN0;". Having no digits does not make a
  // query, as TX; and RX; show. An incomplete channel, a missing semicolon and an empty text are
  // refused too.
  for (std::string_view changes :
       {"FA00014200000;", "FN1;", "IF;FN0;", "MC102;", "MW020300007050000100000;", "TX;", "RX;",
        "LO;", "MR01;", "IF", ""}) {
    EXPECT_FALSE(OnlyQueries(changes)) << changes;
  }
}

TEST(ParameterEncodings, FrequencyFilterAndPadding) {
  EXPECT_EQ(FrequencyFromDigits("0376250"), "00003762500");
  // A short digit text is filled up on the left, so the six digits mean the same number as the
  // seven above.
  EXPECT_EQ(FrequencyFromDigits("376250"), "00003762500");
  EXPECT_EQ(FrequencyFromDigits(""), "00000000000");
  // Digits of a garbled reply (noise on the line): the field stays digits.
  EXPECT_EQ(FrequencyFromDigits(" noise "), "00000000000");
  // Each non-digit becomes 0 in its own place: "14 x.5" and the 0xFF byte turn into "1400050",
  // then get three zeros in front and one behind.
  EXPECT_EQ(FrequencyFromDigits("14 x.5\xff"), "00014000500");
  EXPECT_EQ(FrequencyFromTens(2999999), "00029999990");
  for (int value = 0; value <= 30; ++value) {
    const std::string nn = FilterSetting(value);
    ASSERT_EQ(nn.size(), 2u) << value;
    EXPECT_EQ(std::stoi(nn), value);
  }
  EXPECT_EQ(ZeroPadded(7, 3), "007");
  // The width is a minimum: a longer number keeps all its digits.
  EXPECT_EQ(ZeroPadded(1234, 2), "1234");
  EXPECT_EQ(DecimalValue("0376250"), 376250);
  // Non-digits count as 0 but keep their place, so this is read as 0306050. Skipping them would
  // give 3650.
  EXPECT_EQ(DecimalValue("03 6x50"), 306050);
  EXPECT_EQ(DecimalValue(""), 0);
}

TEST(ParameterEncodings, ModeTags) {
  const char* tags[] = {" LS", " US", " CW", " FM", " AM", " FS"};
  for (int code = 1; code <= 6; ++code) EXPECT_EQ(ModeTagFor(code), tags[code - 1]) << code;
  // Codes outside 1 to 6 have no tag and give an empty text.
  EXPECT_EQ(ModeTagFor(0), "");
  EXPECT_EQ(ModeTagFor(7), "");
}

// Every field of the worked example, read from the whole reply and from its slices.
TEST(StatusReplyLayout, WorkedExampleFields) {
  struct Field {
    const char* name;
    int reply_position;
    int slice_position;  // in StatusField, or in FlagsField for the flags
    bool in_flags;
    int value;
  };
  const std::vector<Field> fields = {
      {"lock", reply::kLock, flags::kLock, true, 0},
      {"hold", reply::kHold, flags::kHold, true, 0},
      {"memory scan", reply::kMemScan, flags::kMemScan, true, 0},
      {"RIT", reply::kRit, status::kRit, false, 0},
      {"XIT", reply::kXit, status::kXit, false, 0},
      {"bank", reply::kBank, status::kBank, false, 1},
      {"channel tens", reply::kChannelTens, status::kChannelTens, false, 0},
      {"channel", reply::kChannel, status::kChannel, false, 8},
      {"transmit", reply::kTransmit, status::kTransmit, false, 0},
      {"mode", reply::kMode, status::kMode, false, 1},
      {"function", reply::kFunction, status::kFunction, false, 0},
      {"program scan", reply::kProgScan, status::kProgScan, false, 0},
      {"split", reply::kSplit, status::kSplit, false, 0},
  };
  const std::string flags_field = SliceOf(kWorkedExample, kFlagsSlice);
  const std::string status_field = SliceOf(kWorkedExample, kStatusFieldSlice);
  for (const Field& f : fields) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(DigitAt(kWorkedExample, f.reply_position), f.value);
    EXPECT_EQ(DigitAt(f.in_flags ? flags_field : status_field, f.slice_position), f.value);
    // A slice that begins at position 31 shifts its fields by 30, so the bank at 38 in the reply
    // is at 8 in the status field. The flags begin at 1 and have no shift.
    const int shift = f.in_flags ? kFlagsSlice.first - 1 : kStatusFieldSlice.first - 1;
    // Many of these fields hold 0, as do their neighbours, so a position off by one could still
    // read the right value. Comparing the two positions ties them together.
    EXPECT_EQ(f.reply_position, f.slice_position + shift);
  }
  EXPECT_EQ(CharAt(status_field, status::kOffsetSign), '+');
  EXPECT_EQ(SliceOf(kWorkedExample, kReplyOffsetSlice), "+0000");
  EXPECT_EQ(SliceOf(kWorkedExample, kReplyFrequencySlice), "00003762500");
  EXPECT_EQ(CharAt(kWorkedExample, 1), 'L');
}

TEST(StatusReplyLayout, OnOffDigitsAndTheirSetValues) {
  std::string reply(kWorkedExample);
  // The digits set to 1 stay set for the following rounds. Two flags sharing a position would
  // therefore fail the check for false on the second one.
  for (int position : {reply::kLock, reply::kHold, reply::kMemScan, reply::kRit, reply::kXit,
                       reply::kTransmit, reply::kProgScan, reply::kSplit}) {
    SCOPED_TRACE(position);
    EXPECT_FALSE(FlagAt(reply, position));
    SetCharAt(reply, position, '1');
    EXPECT_TRUE(FlagAt(reply, position));
  }
}

// A blank, a NUL, 0xFF or any other non-digit reads as 0: position 41 blank reads receiving.
TEST(StatusReplyLayout, NonDigitsReadAsZero) {
  // '/' and ':' are the characters just before '0' and just after '9', so they test both edges of
  // the digit range.
  for (char ch : {' ', '\0', '\xff', 'A', '+', ';', '/', ':'}) {
    std::string reply(kWorkedExample);
    SetCharAt(reply, reply::kTransmit, ch);
    // The cast makes a failure print the byte's number, 255 for 0xFF, and not an unprintable
    // character.
    EXPECT_EQ(DigitAt(reply, reply::kTransmit), 0) << int{static_cast<unsigned char>(ch)};
    EXPECT_FALSE(FlagAt(reply, reply::kTransmit));
  }
  for (char digit = '0'; digit <= '9'; ++digit) {
    std::string reply(kWorkedExample);
    SetCharAt(reply, reply::kMode, digit);
    EXPECT_EQ(DigitAt(reply, reply::kMode), digit - '0');
  }
}

TEST(InformationRecord, IsTheStatusReplyWithoutItsFirstTwelveCharacters) {
  const std::string info = LastChars(kWorkedExample, kInfoRecordLength);
  ASSERT_EQ(info.size(), 38u);
  EXPECT_EQ(info.substr(0, 2), "IF");
  for (int p = 1; p <= kInfoRecordLength; ++p)
    EXPECT_EQ(CharAt(info, p), CharAt(kWorkedExample, p + kInfoRecordShift)) << p;
  EXPECT_EQ(SliceOf(info, kInfoFreqDigitsSlice), "0376250");
  EXPECT_EQ(SliceOf(info, kInfoStatusFieldSlice), "+00000010801000");
  // Read from the end of a buffer that holds something before it.
  EXPECT_EQ(LastChars(std::string("xx;") + info, kInfoRecordLength), info);
  // A text shorter than the length asked for comes back whole.
  EXPECT_EQ(LastChars("IF00", kInfoRecordLength), "IF00");
}

TEST(MemoryRecord, FrequencyDigitsAndMode) {
  const std::string record = "MR0409" + FrequencyFromDigits("0705000") + "1" + "00000;";
  EXPECT_EQ(SliceOf(record, kMemoryFreqDigitsSlice), "0705000");
  EXPECT_EQ(DigitAt(record, kMemoryModePosition), 1);
  // The record stops at position 12 and the digits begin at 10, which leaves three of them.
  EXPECT_EQ(SliceOf("MR0409000070", kMemoryFreqDigitsSlice), "070");
  EXPECT_EQ(DigitAt("MR0409", kMemoryModePosition), 0);
}

// Every cut of a reply and every run of NUL and 0xFF bytes reads safely: slices give what is
// there, positions past the end read as 0.
TEST(StatusReplyLayout, EveryTruncationAndJunkReadsInsideTheText) {
  const std::string full(kWorkedExample);
  // Slices meant for the information and memory records are tried on the status reply as well,
  // since only their bounds matter here.
  const std::vector<Slice> slices = {kFlagsSlice,       kFreqDigitsSlice,        kStatusFieldSlice,
                                     kReplyOffsetSlice, kReplyFrequencySlice,    kInfoFreqDigitsSlice,
                                     kInfoStatusFieldSlice, kMemoryFreqDigitsSlice};
  for (std::size_t n = 0; n <= full.size(); ++n) {
    // A heap copy of exactly n characters, so that a read past the end is seen by the sanitizer.
    const std::string cut = full.substr(0, n);
    for (const Slice& s : slices) {
      const std::string got = SliceOf(cut, s);
      // Worked out independently of SliceOf. With 22 characters and a slice from 18, 22 - 17 = 5
      // characters are expected; a text ending before the slice gives none.
      const std::string want = static_cast<int>(n) < s.first
                                   ? std::string()
                                   : full.substr(s.first - 1, std::min<std::size_t>(
                                                                  s.length(), n - (s.first - 1)));
      EXPECT_EQ(got, want) << "length " << n << ", slice " << s.first;
    }
    // The range goes below 1 and beyond 50 to cover positions outside the text on both sides.
    for (int p = -1; p <= 60; ++p) {
      const int want = (p >= 1 && p <= static_cast<int>(n)) ? DigitAt(full, p) : 0;
      EXPECT_EQ(DigitAt(cut, p), want) << "length " << n << ", position " << p;
    }
  }
  for (char junk : {'\0', '\xff'}) {
    const std::string bytes(kStatusReplyLength, junk);
    for (int p = 0; p <= 60; ++p) EXPECT_EQ(DigitAt(bytes, p), 0);
    // A slice hands the bytes on unchanged; they turn into zeros only when read as digits or as a
    // number.
    EXPECT_EQ(SliceOf(bytes, kStatusFieldSlice), std::string(15, junk));
    EXPECT_EQ(DecimalValue(SliceOf(bytes, kFreqDigitsSlice)), 0);
  }
}

TEST(StatusReplyLayout, WritesIntoTooShortTextsChangeNothing) {
  // Four characters: the writes at 41 and from 31 lie past the end, and position 0 lies before the
  // start. None of them may lengthen the text.
  std::string text = "LK0;";
  SetCharAt(text, reply::kTransmit, '1');
  SetSlice(text, kStatusFieldSlice, "+00100");
  SetCharAt(text, 0, 'x');
  EXPECT_EQ(text, "LK0;");
  std::string reply(kWorkedExample);
  SetSlice(reply, kFreqDigitsSlice, "1420000");
  EXPECT_EQ(SliceOf(reply, kFreqDigitsSlice), "1420000");
  // The write replaced positions 18 to 24 in place, so the surrounding zeros of the eleven-digit
  // field remain and the length stays 50.
  EXPECT_EQ(SliceOf(reply, kReplyFrequencySlice), "00014200000");
  EXPECT_EQ(reply.size(), 50u);
}

}  // namespace
}  // namespace cat940
