// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory_file/memory_file.h"

#include <optional>

namespace cat940 {
namespace {

// Longer numbers are out of every range; the limit keeps the value from overflowing.
constexpr std::size_t kLongestNumber = 12;

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Splits at runs of blanks and tabs, so no word is ever empty and a blank line gives no words. The
// words are views into line and are valid only as long as its text is.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    // Blanks at the end of the line leave i equal to start; without the test they would add an
    // empty word and upset the word count that ReadChannel goes by.
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// The line without its comment and its line end.
std::string_view Content(std::string_view line) {
  // The comment is cut off first, and a '\r' after it goes with it. The test below is for lines
  // without a comment, where the '\r' would otherwise stick to the last word and keep it from
  // matching.
  const std::size_t hash = line.find('#');
  if (hash != std::string_view::npos) line = line.substr(0, hash);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// Digits only: a sign, a decimal point or a trailing letter gives nullopt, so the result is never
// negative. Leading zeros are accepted and count towards the length limit.
std::optional<long long> WholeNumber(std::string_view word) {
  if (word.empty() || word.size() > kLongestNumber) return std::nullopt;
  long long value = 0;
  for (char ch : word) {
    if (ch < '0' || ch > '9') return std::nullopt;
    // "305" builds up as 3, 30, 305.
    value = value * 10 + (ch - '0');
  }
  return value;
}

// Compared word by word, so the spacing between the header's words is free, but their spelling and
// case are not.
bool IsHeader(const std::vector<std::string_view>& words) {
  const std::vector<std::string_view> header = Words(kMemoryFileHeader);
  return words == header;
}

// A word of the file as the message shows it: bytes that are not printable ASCII as \xNN, so
// that a damaged or hand-edited file cannot send control sequences to the terminal.
std::string Quoted(std::string_view word) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string quoted = "'";
  for (const char ch : word) {
    // Unsigned, because a plain char of 0x80 or above may be negative and would then index outside
    // kHex. Byte 0x1b gives 1 and b, shown as \x1b.
    const auto byte = static_cast<unsigned char>(ch);
    if (byte >= 0x20 && byte < 0x7f) {
      quoted += ch;
    } else {
      quoted += "\\x";
      quoted += kHex[byte >> 4];
      quoted += kHex[byte & 0xf];
    }
  }
  return quoted + "'";
}

// Reads one channel line; the fault when it has one.
std::optional<std::string> ReadChannel(const std::vector<std::string_view>& words,
                                       StoredChannel& out) {
  // Three words can only be an empty channel, four a stored one; the count decides which form is
  // checked below.
  if (words.size() != 3 && words.size() != 4) {
    return "expected '" + std::string(kMemoryFileHeader) + "' or 'bank channel " +
           std::string(kEmptyWord) + "'";
  }
  const std::optional<long long> bank = WholeNumber(words[0]);
  if (!bank || *bank < 1 || *bank > kMemoryBanks) {
    return "bank " + Quoted(words[0]) + " is not 1 to " + std::to_string(kMemoryBanks);
  }
  const std::optional<long long> channel = WholeNumber(words[1]);
  // Only the upper end needs a test: WholeNumber never yields a value below 0, and channel 0 is
  // valid.
  if (!channel || *channel > kChannelsPerMemoryBank - 1) {
    return "channel " + Quoted(words[1]) + " is not 0 to " +
           std::to_string(kChannelsPerMemoryBank - 1);
  }
  // Set before the contents are checked, so that the next message can name the channel. After a
  // fault out may be half filled, and the caller must drop it.
  out.id = ChannelId{static_cast<int>(*bank), static_cast<int>(*channel)};
  if (words.size() == 3) {
    if (words[2] != kEmptyWord) {
      return "expected a frequency and a mode, or '" + std::string(kEmptyWord) + "', after " +
             DescribeChannel(out.id);
    }
    out.contents = ChannelContents::Empty();
    return std::nullopt;
  }
  const std::optional<long long> hz = WholeNumber(words[2]);
  if (!hz) return "frequency " + Quoted(words[2]) + " is not a whole number of hertz";
  if (!ChannelFrequencyInRange(*hz)) {
    // Shown without Quoted, as WholeNumber has accepted the word and it holds nothing but digits.
    return "frequency " + std::string(words[2]) + " Hz is outside 0.15 to 29.99999 MHz";
  }
  if (!ChannelFrequencyInSteps(*hz)) {
    return "frequency " + std::string(words[2]) + " Hz has a 1 Hz digit (the rig tunes in " +
           std::to_string(kChannelStepHz) + " Hz steps)";
  }
  const std::optional<int> mode = ChannelModeCodeFor(words[3]);
  if (!mode) return "unknown mode " + Quoted(words[3]) + " (one of " + ChannelModeNames() + ")";
  out.contents = ChannelContents::Stored(*hz, *mode);
  return std::nullopt;
}

}  // namespace

// Collects a fault for each bad line and reads on, so one pass reports them all. When faults is
// not empty, channels holds only the good lines, and a caller that needs the whole file must look
// at faults first.
MemoryFile ReadMemoryFile(std::string_view text) {
  // Editors on some systems start a UTF-8 file with a byte-order mark; it is not part of the text.
  if (text.starts_with(kUtf8ByteOrderMark)) text.remove_prefix(kUtf8ByteOrderMark.size());
  MemoryFile file;
  bool header_seen = false;
  // By channel index, the line that gave the channel; 0 means not given yet, which is free because
  // line numbers start at 1.
  int first_line_of[kMemoryChannelCount] = {};
  int number = 0;
  std::size_t start = 0;
  // A newline at the very end starts no further line: "a\nb\n" is two lines, since start is then
  // 4, the size of the text.
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // Counted before blank and comment lines are skipped, so that the numbers in the messages
    // match those of an editor.
    ++number;
    const std::vector<std::string_view> words = Words(Content(line));
    if (words.empty()) continue;
    if (!header_seen) {
      if (!IsHeader(words)) {
        // Without the header this is most likely not a memory file at all: one fault says so.
        file.faults.push_back({number, "expected the header '" + std::string(kMemoryFileHeader) +
                                           "' before the channels"});
        return file;
      }
      header_seen = true;
      continue;
    }
    StoredChannel channel;
    if (const std::optional<std::string> fault = ReadChannel(words, channel)) {
      file.faults.push_back({number, *fault});
      continue;
    }
    int& first = first_line_of[ChannelIndex(channel.id)];
    // The first line for a channel stays in force and its number is kept, so a third one is also
    // reported against the first.
    if (first != 0) {
      file.faults.push_back({number, DescribeChannel(channel.id) +
                                         " is given twice (first on line " + std::to_string(first) +
                                         ")"});
      continue;
    }
    first = number;
    file.channels.push_back(channel);
  }
  if (!header_seen) {
    file.faults.push_back({number + 1, "no header '" + std::string(kMemoryFileHeader) +
                                           "': the file holds no channels"});
  }
  return file;
}

// Produces what ReadMemoryFile accepts: comments behind '#', the header before any channel, then
// the channels in the order given. Each comment must be a single line, because only its start gets
// the '#'.
std::string WriteMemoryFile(const std::vector<StoredChannel>& channels,
                            const std::vector<std::string>& comments) {
  std::string text;
  for (const std::string& comment : comments) text += "# " + comment + "\n";
  text += std::string(kMemoryFileHeader) + "\n";
  for (const StoredChannel& c : channels) {
    text += std::to_string(c.id.bank) + " " + std::to_string(c.id.channel) + " ";
    if (c.contents.empty) {
      text += std::string(kEmptyWord);
    } else {
      text +=
          std::to_string(c.contents.freq_hz) + " " + std::string(ChannelModeName(c.contents.mode));
    }
    text += "\n";
  }
  return text;
}

}  // namespace cat940
