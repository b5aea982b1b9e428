// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/memory_record.h"

#include <string>

#include "link/formats.h"

namespace cat940 {
namespace {

// Turns an answer to a memory read into channel contents, or a refusal with its reason. Framing is
// checked first, then the fields, and CheckedContents judges the decoded values last.
ChannelRead Invalid(std::string problem) { return ChannelRead{false, {}, std::move(problem)}; }

}  // namespace

ChannelRead CheckedContents(long long freq_hz, int mode) {
  // Comes before the range check, which 0 would fail; the mode is ignored.
  if (freq_hz == 0) return ChannelRead{true, ChannelContents::Empty(), {}};
  if (!ChannelFrequencyInRange(freq_hz) || !ChannelFrequencyInSteps(freq_hz) ||
      ChannelModeName(mode).empty()) {
    return Invalid("a channel holding " + std::to_string(freq_hz) + " Hz, mode " +
                   std::to_string(mode) + ", which no memory file can hold");
  }
  return ChannelRead{true, ChannelContents::Stored(freq_hz, mode), {}};
}

ChannelRead ReadMemoryRecord(std::string_view answer, ChannelId id) {
  const std::string expected_start = MemoryReadCommand(id.bank, id.channel).substr(0, 6);
  // The only semicolon must come last, which rejects two records run together. The size test
  // guards back() against empty text.
  const bool framed = static_cast<int>(answer.size()) > kMemoryModePosition &&
                      answer.starts_with(expected_start) && answer.back() == ';' &&
                      answer.find(';') == answer.size() - 1;
  if (!framed) return Invalid("an answer that is not its memory record");
  if (!MemoryRecordFields(answer, id.bank, id.channel)) {
    return Invalid("a memory record with a character out of place");
  }
  // DecimalValue reads non-digits as 0, so without the field check garbled digits could pass as an
  // empty channel.
  return CheckedContents(DecimalValue(SliceOf(answer, kMemoryFrequencySlice)),
                         DigitAt(answer, kMemoryModePosition));
}

}  // namespace cat940
