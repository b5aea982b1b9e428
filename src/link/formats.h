// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The transceiver's command language: every command text the panel sends, the parameter
// encodings, and the three reply layouts it reads (status reply, information record, memory
// record). Positions are 1-based, as in the transceiver's documentation of its replies.

#include <string>
#include <string_view>

namespace cat940 {

inline constexpr std::string_view kStatusQuery = "LK;HD;MS;IF;";
inline constexpr int kStatusReplyLength = 50;
inline constexpr int kInfoRecordLength = 38;

// Slices of the status reply: first and last position.
struct Slice {
  int first;
  int last;
  constexpr int length() const { return last - first + 1; }
};
inline constexpr Slice kFlagsSlice{1, 11};
inline constexpr Slice kFreqDigitsSlice{18, 24};
inline constexpr Slice kStatusFieldSlice{31, 45};
inline constexpr Slice kReplyFrequencySlice{15, 25};
inline constexpr Slice kReplyOffsetSlice{31, 35};
// The information record alone is the status reply without its first 12 characters.
inline constexpr int kInfoRecordShift = 12;
inline constexpr Slice kInfoFreqDigitsSlice{6, 12};
inline constexpr Slice kInfoStatusFieldSlice{19, 33};
// Memory record: positions 7-17 are the channel's frequency in hertz, 10-16 of them its
// frequency digits, 18 its mode.
inline constexpr Slice kMemoryFrequencySlice{7, 17};
inline constexpr Slice kMemoryFreqDigitsSlice{10, 16};
inline constexpr int kMemoryModePosition = 18;
// The frequencies the panel's frequency entry accepts, in hertz: 0.15 to 29.99999 MHz, to its
// 10 Hz steps.
inline constexpr long long kLowestEntryHz = 150'000;
inline constexpr long long kHighestEntryHz = 29'999'990;

// Positions inside FlagsField and StatusField.
namespace flags {
inline constexpr int kLock = 3, kHold = 7, kMemScan = 11;
}
namespace status {
inline constexpr int kOffsetSign = 1, kRit = 6, kXit = 7, kBank = 8, kChannelTens = 9,
                     kChannel = 10, kTransmit = 11, kMode = 12, kFunction = 13, kProgScan = 14,
                     kSplit = 15;
}
// Positions inside the whole status reply.
namespace reply {
inline constexpr int kLock = 3, kHold = 7, kMemScan = 11, kRit = 36, kXit = 37, kBank = 38,
                     kChannelTens = 39, kChannel = 40, kTransmit = 41, kMode = 42, kFunction = 43,
                     kProgScan = 44, kSplit = 45;
}

// Reading replies. Nothing here reads outside the text, whatever its length or bytes.
// The character at a 1-based position, or a blank where the text is too short.
char CharAt(std::string_view text, int position);
// A one-character field as its decimal value: any non-digit (blank, NUL, 0xFF, missing) reads 0.
int DigitAt(std::string_view text, int position);
bool FlagAt(std::string_view text, int position);
// The characters of a slice that are present (shorter, or empty, when the text is short).
std::string SliceOf(std::string_view text, Slice slice);
// The last n characters (all of them when the text is shorter).
std::string LastChars(std::string_view text, int n);
// Replaces the character at a 1-based position; a text too short is left as it is.
void SetCharAt(std::string& text, int position, char ch);
// Replaces the characters of a slice; a text too short is left as it is.
void SetSlice(std::string& text, Slice slice, std::string_view value);

// Whole replies. Each layout is checked field by field: the letters and semicolons in place, the
// digits digits, on/off flags 0 or 1, the offset's sign + or -, bank 1 to 4, the mode a digit
// (an empty memory channel reports 0; a stored channel's memory record 1 to 6), function 0 to 2.
// The characters the panel never reads (after the frequency, before the final semicolon) may
// hold anything. A reply that fails is not decoded at all: no character of it may reach the
// display or a command.
// The 50-character status reply, exactly.
bool WholeStatusReply(std::string_view reply);
// The 38-character information record, exactly.
bool WholeInfoRecord(std::string_view record);
// The memory record of this bank and channel as far as its mode: its first 18 characters as laid
// out, the mode any digit (an empty channel's is 0).
bool MemoryRecordFields(std::string_view record, int bank, int channel);
// A stored channel's memory record: its fields, a mode 1 to 6, then the rest up to its semicolon.
bool WholeMemoryRecord(std::string_view record, int bank, int channel);

// The offset of a status field in kilohertz, as the panel shows it, from its sign and four digits
// of hertz: "-0.125", or a blank then "0.125" when it is not negative (-0000 included). A garbled
// digit reads as 0, like every digit of a reply.
std::string OffsetTextOf(std::string_view status_field);

// Parameter encodings.
// The 11-digit frequency field in hertz from the 7-digit FreqDigits: append "0", pad with "0";
// a non-digit (a garbled reply) reads as "0".
std::string FrequencyFromDigits(std::string_view freq_digits);
// The 11-digit frequency field from a number of 10 Hz units (its digits without sign).
std::string FrequencyFromTens(long long tens_of_hertz);
// Two digits, 00 to 30.
std::string FilterSetting(int value);
// The value of a text of decimal digits, non-digits read as 0 (for FreqDigits and the like).
long long DecimalValue(std::string_view digits);
// A number as decimal digits, left-padded with "0" to width.
std::string ZeroPadded(long long value, int width);

// Command texts.
std::string SelectFunctionCommand(int function_code);         // FN0; FN1; FN2;
std::string VfoFrequencyCommand(char vfo, std::string_view freq11);  // FA...; / FB...;
std::string ModeCommand(int mode_code);                       // MDd;
std::string OnOffCommand(std::string_view name, bool on);     // RT1; XT0; LK1; SP0; MS1; HD0; SC1;
std::string MemorySelectCommand(int bank, int channel);       // MCb0c;
std::string MemoryReadCommand(int bank, int channel);         // MR0b0c;
std::string MemoryWriteCommand(int bank, int channel, std::string_view freq11, int mode_code);
std::string VbtCommand(int setting);                          // VBnn;
std::string SlopeLowCommand(int setting);                     // SLnn;
std::string SlopeHighCommand(int setting);                    // SHnn;
inline constexpr std::string_view kInfoQuery = "IF;";
inline constexpr std::string_view kPlainStateCommands = "SC0;LK0;LO;";
inline constexpr std::string_view kScansOffCommands = "HD0;MS0;";
inline constexpr std::string_view kControlsNormalCommand = "LO;";
inline constexpr std::string_view kClearOffsetCommand = "RC;";
inline constexpr std::string_view kOffsetUpCommand = "RU;";
inline constexpr std::string_view kOffsetDownCommand = "RD;";
inline constexpr std::string_view kTransmitCommand = "TX;";
inline constexpr std::string_view kReceiveCommand = "RX;";
inline constexpr std::string_view kTunerStartCommand = "AT1;";

// A transmission of queries alone (the status query, the information record, a memory read):
// it changes nothing on the rig. Anything else may change it.
bool OnlyQueries(std::string_view command_text);

// The three-character mode tag of a mode code 1-6 (" LS", " US", " CW", " FM", " AM", " FS"),
// or empty for any other code.
std::string_view ModeTagFor(int mode_code);

}  // namespace cat940
