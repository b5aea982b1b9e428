// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/serial/serial_memory_channels.h"

#include <algorithm>
#include <string>

#include "link/formats.h"
#include "link/serial/command_line.h"
#include "link/memory_record.h"
#include "panel/failures.h"

namespace cat940 {
namespace {

// Reads and writes single memory channels over the serial line, turning port failures into a
// result with a problem text. A read clears old input, sends its command and collects characters
// until a record or a failure ends the wait. Its outcome is remembered, so that the read after a
// failed one first lets the line fall quiet. A write only sends, so its success means that the
// command went out, not that the rig accepted it.
constexpr std::string_view kRefusal = "?;";
constexpr int kMostPerRead = 255;

ChannelRead Failed(std::string problem) { return ChannelRead{false, {}, std::move(problem)}; }

// Sends one command; the problem when it could not go out.
std::string Transmit(SerialPort& port, Clock& clock, std::string_view command) {
  try {
    SendCommandLine(port, clock, command);
    return {};
  } catch (const LinkFailure&) {
    return "the command could not be sent (the interface not ready within " +
           std::to_string(kClearToSendLimitMs) + " ms, or the device gone)";
  }
}

}  // namespace

void SerialMemoryChannels::DropWaiting() {
  // The count is asked for again after each read, so characters arriving meanwhile go too: 300
  // waiting are taken as 255, then 45.
  for (int waiting = port_.Waiting(); waiting > 0; waiting = port_.Waiting()) {
    port_.Read(std::min(waiting, kMostPerRead));
  }
}

void SerialMemoryChannels::AwaitQuietLine() {
  const std::int64_t start = clock_.NowMs();
  std::int64_t last_heard = start;
  // Each arrival restarts the quiet time but not the overall limit, so a line that never falls
  // quiet cannot hold the read up for good.
  while (clock_.NowMs() - last_heard < kSettleQuietMs && clock_.NowMs() - start < kSettleLimitMs) {
    if (port_.Waiting() > 0) {
      DropWaiting();
      last_heard = clock_.NowMs();
    }
    clock_.SleepMs(1);
  }
}

ChannelRead SerialMemoryChannels::Read(ChannelId id) {
  ChannelRead read;
  try {
    if (last_read_failed_) AwaitQuietLine();
    DropWaiting();
    const std::string problem = Transmit(port_, clock_, MemoryReadCommand(id.bank, id.channel));
    read = problem.empty() ? AwaitAnswer(id) : Failed(problem);
  } catch (const PortGone&) {
    read = Failed("the serial device is gone");
  }
  last_read_failed_ = !read.ok;
  return read;
}

ChannelRead SerialMemoryChannels::AwaitAnswer(ChannelId id) {
  const std::int64_t deadline = clock_.NowMs() + kMemoryAnswerTimeoutMs;
  std::string answer;
  bool refused = false;
  for (;;) {
    const int waiting = port_.Waiting();
    if (waiting <= 0) {
      // The deadline counts only once nothing is waiting, so characters already received are still
      // examined after it.
      if (clock_.NowMs() >= deadline) {
        if (refused) return Failed("the rig refused the read (\"?;\")");
        return Failed(answer.empty() ? "no answer" : "an answer cut short");
      }
      clock_.SleepMs(1);
      continue;
    }
    const ReadResult chunk = port_.Read(std::min(waiting, kMostPerRead));
    if (chunk.line_error || chunk.overflow) return Failed("a line error during the answer");
    for (char ch : chunk.chars) {
      answer += ch;
      if (ch != ';') {
        // The 41st character without a ";" ends the read.
        if (static_cast<int>(answer.size()) > kLongestMemoryAnswer) {
          return Failed("an answer that is not its memory record");
        }
        continue;
      }
      if (answer == kRefusal) {
        // A refusal may belong to an earlier command, so the wait goes on and reports it only if
        // no record follows in time.
        refused = true;
        answer.clear();
        continue;
      }
      return ReadMemoryRecord(answer, id);
    }
  }
}

ChannelWrite SerialMemoryChannels::Write(ChannelId id, const ChannelContents& contents) {
  if (contents.empty) return ChannelWrite{false, std::string(kCannotEmptyChannel)};
  try {
    // The frequency is padded to 11 digits: 14250000 Hz becomes "00014250000".
    const std::string problem = Transmit(
        port_, clock_,
        MemoryWriteCommand(id.bank, id.channel, ZeroPadded(contents.freq_hz, 11), contents.mode));
    return ChannelWrite{problem.empty(), problem};
  } catch (const PortGone&) {
    return ChannelWrite{false, "the serial device is gone"};
  }
}

}  // namespace cat940
