// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/formats.h"

#include <array>

namespace cat940 {

char CharAt(std::string_view text, int position) {
  if (position < 1 || position > static_cast<int>(text.size())) return ' ';
  return text[position - 1];
}

int DigitAt(std::string_view text, int position) {
  const char ch = CharAt(text, position);
  return (ch >= '0' && ch <= '9') ? ch - '0' : 0;
}

bool FlagAt(std::string_view text, int position) { return DigitAt(text, position) != 0; }

namespace {

// The reply layouts, one character a position: a lower-case letter is a field character of its
// kind, anything else stands for itself.
//   d digit   o on/off flag   s offset sign   b bank   m mode 1 to 6   f function   x not read
// The mode of the status reply is any digit: an empty memory channel reports 0, and the status
// display shows a mode outside 1 to 6 as none.
constexpr std::string_view kStatusReplyLayout =
    "LKo;HDo;MSo;"       // lock, hold, memory scan
    "IFddddddddddd"      // the frequency in hertz
    "xxxxx"              //
    "sdddd"              // the RIT/XIT offset
    "oob0d"              // RIT, XIT, bank, channel
    "odfoo"              // transmit, mode, function, program scan, split
    "xxxx;";
static_assert(kStatusReplyLayout.size() == kStatusReplyLength);
constexpr std::string_view kInfoRecordLayout = kStatusReplyLayout.substr(kInfoRecordShift);
static_assert(kInfoRecordLayout.size() == kInfoRecordLength);
// An empty channel's record reads mode 0: the mode is any digit here, and a stored channel's
// mode is checked on its own.
constexpr std::string_view kMemoryRecordLayout =
    "MR0b0d"        // bank, channel
    "ddddddddddd"   // the frequency in hertz
    "d";            // the mode
static_assert(kMemoryRecordLayout.size() == kMemoryModePosition);

bool Fits(char ch, char kind) {
  switch (kind) {
    case 'd': return ch >= '0' && ch <= '9';
    case 'o': return ch == '0' || ch == '1';
    case 's': return ch == '+' || ch == '-';
    case 'b': return ch >= '1' && ch <= '4';
    case 'm': return ch >= '1' && ch <= '6';
    case 'f': return ch >= '0' && ch <= '2';
    case 'x': return true;
    default: return ch == kind;
  }
}

// The layout's characters stand at the start of the text.
bool Begins(std::string_view text, std::string_view layout) {
  if (text.size() < layout.size()) return false;
  for (std::size_t i = 0; i < layout.size(); ++i) {
    if (!Fits(text[i], layout[i])) return false;
  }
  return true;
}

}  // namespace

bool WholeStatusReply(std::string_view reply) {
  return reply.size() == kStatusReplyLayout.size() && Begins(reply, kStatusReplyLayout);
}

bool WholeInfoRecord(std::string_view record) {
  return record.size() == kInfoRecordLayout.size() && Begins(record, kInfoRecordLayout);
}

bool MemoryRecordFields(std::string_view record, int bank, int channel) {
  return Begins(record, kMemoryRecordLayout) && DigitAt(record, 4) == bank &&
         DigitAt(record, 6) == channel;
}

bool WholeMemoryRecord(std::string_view record, int bank, int channel) {
  return MemoryRecordFields(record, bank, channel) &&
         Fits(record[kMemoryModePosition - 1], 'm') &&
         record.find(';', kMemoryRecordLayout.size()) != std::string_view::npos;
}

std::string SliceOf(std::string_view text, Slice slice) {
  const int size = static_cast<int>(text.size());
  if (slice.first < 1 || slice.first > size) return {};
  const int last = slice.last < size ? slice.last : size;
  return std::string(text.substr(slice.first - 1, last - slice.first + 1));
}

std::string LastChars(std::string_view text, int n) {
  if (n < 0) n = 0;
  if (static_cast<int>(text.size()) <= n) return std::string(text);
  return std::string(text.substr(text.size() - n));
}

void SetCharAt(std::string& text, int position, char ch) {
  if (position >= 1 && position <= static_cast<int>(text.size())) text[position - 1] = ch;
}

void SetSlice(std::string& text, Slice slice, std::string_view value) {
  for (int i = 0; i < slice.length() && i < static_cast<int>(value.size()); ++i)
    SetCharAt(text, slice.first + i, value[i]);
}

std::string OffsetTextOf(std::string_view status_field) {
  std::string digits;
  for (int position = status::kOffsetSign + 1; position < status::kRit; ++position)
    digits.push_back(static_cast<char>('0' + DigitAt(status_field, position)));
  const bool negative =
      CharAt(status_field, status::kOffsetSign) == '-' && DecimalValue(digits) != 0;
  return std::string(negative ? "-" : " ") + digits[0] + "." + digits.substr(1);
}

long long DecimalValue(std::string_view digits) {
  long long value = 0;
  for (char ch : digits) value = value * 10 + ((ch >= '0' && ch <= '9') ? ch - '0' : 0);
  return value;
}

std::string ZeroPadded(long long value, int width) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  if (static_cast<int>(digits.size()) < width)
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
  return digits;
}

std::string FrequencyFromDigits(std::string_view freq_digits) {
  // A garbled reply's character reads as 0, as every digit of a reply does, so that what a
  // noisy line brought in never goes out inside a command.
  std::string field;
  for (char c : freq_digits) field += c >= '0' && c <= '9' ? c : '0';
  field += "0";
  if (field.size() < 11) field.insert(0, 11 - field.size(), '0');
  return field;
}

std::string FrequencyFromTens(long long tens_of_hertz) {
  return FrequencyFromDigits(std::to_string(tens_of_hertz < 0 ? -tens_of_hertz : tens_of_hertz));
}

std::string FilterSetting(int value) { return ZeroPadded(value, 2); }

std::string SelectFunctionCommand(int function_code) {
  return "FN" + std::to_string(function_code) + ";";
}

std::string VfoFrequencyCommand(char vfo, std::string_view freq11) {
  return std::string("F") + vfo + std::string(freq11) + ";";
}

std::string ModeCommand(int mode_code) { return "MD" + std::to_string(mode_code) + ";"; }

std::string OnOffCommand(std::string_view name, bool on) {
  return std::string(name) + (on ? "1;" : "0;");
}

std::string MemorySelectCommand(int bank, int channel) {
  return "MC" + std::to_string(bank) + "0" + std::to_string(channel) + ";";
}

std::string MemoryReadCommand(int bank, int channel) {
  return "MR0" + std::to_string(bank) + "0" + std::to_string(channel) + ";";
}

std::string MemoryWriteCommand(int bank, int channel, std::string_view freq11, int mode_code) {
  return "MW0" + std::to_string(bank) + "0" + std::to_string(channel) + std::string(freq11) +
         std::to_string(mode_code) + "00000;";
}

std::string VbtCommand(int setting) { return "VB" + FilterSetting(setting) + ";"; }
std::string SlopeLowCommand(int setting) { return "SL" + FilterSetting(setting) + ";"; }
std::string SlopeHighCommand(int setting) { return "SH" + FilterSetting(setting) + ";"; }

bool OnlyQueries(std::string_view command_text) {
  if (command_text.empty()) return false;
  static const std::string kMemoryRead = MemoryReadCommand(1, 0);  // "MR0b0c;"
  while (!command_text.empty()) {
    const std::size_t end = command_text.find(';');
    if (end == std::string_view::npos) return false;
    const std::string_view command = command_text.substr(0, end + 1);
    // One of the status query's queries, the information record's, or a memory read.
    const bool status_part =
        command.size() == 3 && kStatusQuery.find(command) != std::string_view::npos;
    const bool memory_read = command.size() == kMemoryRead.size() && command.starts_with("MR0");
    if (!status_part && command != kInfoQuery && !memory_read) return false;
    command_text.remove_prefix(end + 1);
  }
  return true;
}

std::string_view ModeTagFor(int mode_code) {
  static constexpr std::array<std::string_view, 6> kTags = {" LS", " US", " CW",
                                                            " FM", " AM", " FS"};
  if (mode_code < 1 || mode_code > 6) return {};
  return kTags[static_cast<std::size_t>(mode_code - 1)];
}

}  // namespace cat940
