// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory/scan_limits.h"

#include <string>
#include <string_view>

#include "entry/leading_decimal.h"
#include "link/formats.h"
#include "link/pacing.h"
#include "panel/demo_simulation.h"
#include "panel/awaited_reply.h"
#include "panel/operations.h"
#include "screen/status_display.h"
#include "screen/status_polling.h"

namespace cat940 {
namespace {

constexpr int kLowerLimitChannel = 9;
constexpr int kUpperLimitChannel = 0;
// The longest wait for a memory record, as for a status reply: its own line time, the rig's
// answering delay, a distant line's round trip. A record is taken as soon as it is whole.
constexpr int kMemoryRecordLimitMs = kStatusReplyLimitMs;
// The length a memory record usually has, for reception to sleep until the rest can have come.
constexpr int kMemoryRecordChars = 24;

// A channel's frequency digits and mode; a channel that is empty, or whose record did not come,
// has neither (its frequency reads 0).
struct LimitChannel {
  std::string freq_digits;
  int mode = 0;
};

// A status reply still on its way when F6 came (its pieces can be further apart than a pacing
// pause) is let in whole and taken, or dropped at its limit, so that it cannot stand in front of
// a memory record; the next pass asks again at once.
void LetReplyInFlightFinish(Panel& p) {
  if (p.rig.query_sent_ms && AwaitStatusReply(p, *p.rig.query_sent_ms + kStatusReplyLimitMs)) {
    TakeStatusReply(p);
  }
  p.rig.query_sent_ms.reset();
  p.ReplyBuffer.clear();
}

// The record of the channel read, from where it begins in ReplyBuffer.
std::string_view RecordIn(std::string_view buffer) {
  const std::size_t start = buffer.find("MR");
  return start == std::string_view::npos ? std::string_view() : buffer.substr(start);
}

// Reads a channel's record: asked for, and waited for until it has come whole (an empty
// channel's too) or its limit passes.
void ReadMemoryRecord(Panel& p, int bank, int channel) {
  Send(p, MemoryReadCommand(bank, channel));
  AwaitWholeReply(
      p, kMemoryRecordChars,
      [bank, channel](std::string_view received) {
        const std::string_view record = RecordIn(received);
        return MemoryRecordFields(record, bank, channel) &&
               record.find(';', kMemoryModePosition) != std::string_view::npos;
      },
      p.clock.NowMs() + kMemoryRecordLimitMs);
}

// The record of the channel read; then ReplyBuffer is emptied. A record that did not come, came
// only in part, garbled or for another channel reads as an empty channel.
LimitChannel TakeMemoryRecord(Panel& p, int bank, int channel_read) {
  LimitChannel channel;
  const std::string_view record = RecordIn(p.ReplyBuffer);
  if (WholeMemoryRecord(record, bank, channel_read)) {
    channel.freq_digits = SliceOf(record, kMemoryFreqDigitsSlice);
    channel.mode = DigitAt(record, kMemoryModePosition);
  }
  p.ReplyBuffer.clear();
  return channel;
}

// cat940: the two memory reads, with the slower pacing their records need from before the first
// read command until right after the second.
void ReadLimitsFromTransceiver(Panel& p) {
  const int bank = DigitAt(p.MemBank, 1);
  LetReplyInFlightFinish(p);

  p.RxPacing = kRxPacingMemoryRead;
  ReadMemoryRecord(p, bank, kLowerLimitChannel);
  const LimitChannel lower = TakeMemoryRecord(p, bank, kLowerLimitChannel);
  p.ModeCode = lower.mode;
  p.ScanLowText = FormattedFrequency(p, lower.freq_digits);

  ReadMemoryRecord(p, bank, kUpperLimitChannel);
  p.RxPacing = p.RxPacingNormal;
  p.ScanHighText = FormattedFrequency(p, TakeMemoryRecord(p, bank, kUpperLimitChannel).freq_digits);
}

// The demo's memory channel of the current bank, as its stored reply; empty outside the table.
std::string SimulatedChannel(const Panel& p, int channel) {
  const int slot = DigitAt(p.MemBank, 1) * 10 + channel;
  if (slot >= SimulatedState::kMemorySlots) return {};
  return p.simulation->state().MemoryTable[slot];
}

// The demo: the limits straight from the memory table, without commands; the sweep keeps their
// frequency digits as its start and its top.
void ReadLimitsFromMemoryTable(Panel& p) {
  SimulatedState& sim = p.simulation->state();
  const std::string lower = SimulatedChannel(p, kLowerLimitChannel);
  const std::string upper = SimulatedChannel(p, kUpperLimitChannel);
  p.ModeCode = DigitAt(lower, reply::kMode);
  sim.ProgScanStart = SliceOf(lower, kFreqDigitsSlice);
  p.ScanLowText = FormattedFrequency(p, sim.ProgScanStart);
  sim.ProgScanEnd = SliceOf(upper, kFreqDigitsSlice);
  p.ScanHighText = FormattedFrequency(p, sim.ProgScanEnd);
}

}  // namespace

void ReadScanLimits(Panel& p) {
  if (p.demo()) {
    ReadLimitsFromMemoryTable(p);
  } else {
    ReadLimitsFromTransceiver(p);
  }
}

bool ScanLimitsAccepted(const Panel& p) {
  const LeadingDecimal lower = ReadLeadingDecimal(p.ScanLowText);
  const LeadingDecimal upper = ReadLeadingDecimal(p.ScanHighText);
  return !lower.IsZero() && !upper.IsZero() && lower.Compare(upper) <= 0;
}

}  // namespace cat940
