// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory/scan_limits.h"

#include <string>
#include <string_view>

#include "entry/leading_decimal.h"
#include "link/formats.h"
#include "link/pacing.h"
#include "panel/demo_simulation.h"
#include "panel/operations.h"
#include "screen/status_display.h"

namespace cat940 {
namespace {

constexpr int kLowerLimitChannel = 9;
constexpr int kUpperLimitChannel = 0;
// The pause after each memory read command, in which the transceiver answers.
constexpr int kMemoryReadCounts = 20;

// A channel's frequency digits and mode; a channel that is empty, or whose record did not come,
// has neither (its frequency reads 0).
struct LimitChannel {
  std::string freq_digits;
  int mode = 0;
};

// A status reply still on its way when F6 came (its pieces can be further apart than a pacing
// pause) is let in whole and thrown away, so that it cannot stand in front of a memory record.
void LetReplyInFlightFinish(Panel& p) {
  BusyWait(p, kMemoryReadCounts);
  p.ReplyBuffer.clear();
}

// The record of the channel read, in ReplyBuffer from where it begins; then ReplyBuffer is
// emptied. A record that did not come, came only in part, garbled or for another channel reads
// as an empty channel.
LimitChannel TakeMemoryRecord(Panel& p, int bank, int channel_read) {
  LimitChannel channel;
  const std::size_t start = p.ReplyBuffer.find("MR");
  const std::string_view buffer = p.ReplyBuffer;
  const std::string_view record = start == std::string::npos ? "" : buffer.substr(start);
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
  Send(p, MemoryReadCommand(bank, kLowerLimitChannel));
  BusyWait(p, kMemoryReadCounts);
  const LimitChannel lower = TakeMemoryRecord(p, bank, kLowerLimitChannel);
  p.ModeCode = lower.mode;
  p.ScanLowText = FormattedFrequency(p, lower.freq_digits);

  Send(p, MemoryReadCommand(bank, kUpperLimitChannel));
  p.RxPacing = p.RxPacingNormal;
  BusyWait(p, kMemoryReadCounts);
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
