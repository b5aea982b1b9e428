// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// cat940's way to the memory channels for the memory file: memory reads and writes on the
// serial line, outside the panel. Each read sends its command and waits for the one answer,
// keeping what has come of it until its ";" (a gap in the line does not end the wait).

#include "link/memory_channels.h"
#include "platform/clock.h"
#include "platform/serial_port.h"

namespace cat940 {

// From the read command having left to the ";" of its answer, however many pieces it comes in:
// the 24-character record takes about 55 ms at 4800 baud and the rig starts it at once, but an
// adapter or a network link may hand it over up to half a second late and in pieces with gaps
// between them. The status polling waits as long for its reply.
inline constexpr int kMemoryAnswerTimeoutMs = 750;
// An answer this long without its ";" is not a memory record.
inline constexpr int kLongestMemoryAnswer = 40;
// After a failed read the rest of a spoilt or late answer may still be coming: the next read
// waits until the line has been quiet this long (at most kSettleLimitMs), so that it cannot
// mix with the next answer.
inline constexpr int kSettleQuietMs = 100;
inline constexpr int kSettleLimitMs = 1000;

class SerialMemoryChannels final : public MemoryChannels {
 public:
  // The port is open; it stays the caller's.
  SerialMemoryChannels(SerialPort& port, Clock& clock) : port_(port), clock_(clock) {}

  ChannelRead Read(ChannelId id) override;
  ChannelWrite Write(ChannelId id, const ChannelContents& contents) override;

 private:
  // Whatever came in before the command (a late answer, a refusal of the last write) is not its
  // answer.
  void DropWaiting();
  void AwaitQuietLine();
  // The text up to and including the first ";" that is not the rig's refusal "?;", or what went
  // wrong.
  ChannelRead AwaitAnswer(ChannelId id);

  SerialPort& port_;
  Clock& clock_;
  bool last_read_failed_ = false;
};

}  // namespace cat940
