// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/virtual_serial_port.h"

#include <algorithm>

#include "virtual_ts940/line_timing.h"

namespace cat940::testing {

namespace {
// Simulates a serial port and its line to a virtual rig in virtual time. Nothing moves by itself:
// calls that touch the line first run Advance, which replays in time order what has fallen due
// since the last call. Written characters queue in to_rig_, the rig's answers go through
// ScheduleArrival into to_port_, and Land puts them into the receive buffer with any scripted
// fault applied. tx_free_ns_ and rx_free_ns_ hold the time each direction is next free, so queued
// characters follow one another instead of overlapping.
constexpr std::int64_t kNsPerMs = 1'000'000;
}

OpenResult VirtualSerialPort::Open() {
  if (gone_) return {OpenOutcome::kMissing, "No such file or directory"};
  if (open_outcome_ != OpenOutcome::kOpened) return {open_outcome_, "refused by the test"};
  // Advancing while the port is still closed lets Land discard what fell due before now; after
  // open_ is set it would be taken as received.
  Advance();
  open_ = true;
  buffer_.clear();
  line_error_ = overflow_ = false;
  ++open_count_;
  return {OpenOutcome::kOpened, ""};
}

void VirtualSerialPort::Close() {
  // Characters due by now still reach the rig; those not yet due stay in to_rig_ and arrive after
  // the close.
  if (!gone_) Advance();
  open_ = false;
  buffer_.clear();
  line_error_ = overflow_ = false;
}

bool VirtualSerialPort::ReadyToSend() {
  ThrowIfGone();
  if (without_modem_lines_) return open_;
  return open_ && modem_lines_ && clock_.NowMs() >= lines_off_until_ms_ && rig_.on();
}

void VirtualSerialPort::Write(char ch) {
  ThrowIfGone();
  Advance();
  // A character starts when the one before it has left: two writes at the same instant end one and
  // two character times from now.
  const std::int64_t start = std::max(NowNs(), tx_free_ns_);
  tx_free_ns_ = start + kCharacterTimeNs;
  to_rig_.push_back({tx_free_ns_, ch});
  sent_ += ch;
}

void VirtualSerialPort::Drain() {
  ThrowIfGone();
  Advance();
  const std::int64_t left = tx_free_ns_ - NowNs();
  // Rounds up to whole milliseconds: 2,300,000 ns left sleeps 3 ms, as 2 ms would leave the last
  // character on the line. The Advance after it then hands that character to the rig.
  if (left > 0) clock_.SleepMs((left + kNsPerMs - 1) / kNsPerMs);
  Advance();
}

int VirtualSerialPort::Waiting() {
  ThrowIfGone();
  Advance();
  return static_cast<int>(buffer_.size());
}

ReadResult VirtualSerialPort::Read(int max_chars) {
  ThrowIfGone();
  Advance();
  ++reads_;
  ReadResult result;
  // A negative max_chars becomes 0 first, as the conversion to size_t would turn it into a huge
  // count.
  const std::size_t n = std::min<std::size_t>(std::max(max_chars, 0), buffer_.size());
  result.chars = buffer_.substr(0, n);
  buffer_.erase(0, n);
  // The flags belong to the whole buffer, not to the characters returned, and each is reported by
  // one read only.
  result.line_error = line_error_;
  result.overflow = overflow_;
  line_error_ = overflow_ = false;
  received_ += result.chars;
  return result;
}

void VirtualSerialPort::ArriveAt(std::int64_t at_ms, std::string_view chars) {
  Advance();
  ScheduleArrival(at_ms * kNsPerMs, chars);
}

void VirtualSerialPort::Flood(int count, char ch) {
  Advance();
  // These land at once, without line time, so a large count can fill the buffer and set overflow_.
  for (int i = 0; i < count; ++i) Land(ch);
}

void VirtualSerialPort::StartStreaming(std::string pattern) {
  Advance();
  // An empty pattern stops the stream, which also keeps the modulo in Advance from dividing by
  // zero.
  streaming_ = !pattern.empty();
  stream_pattern_ = std::move(pattern);
  stream_position_ = 0;
  stream_next_ns_ = std::max(NowNs(), rx_free_ns_) + kCharacterTimeNs;
}

bool VirtualSerialPort::LineQuiet() {
  Advance();
  return buffer_.empty() && to_port_.empty() && to_rig_.empty() && !streaming_;
}

std::optional<std::int64_t> VirtualSerialPort::NextLandingMs() {
  Advance();
  std::optional<std::int64_t> next_ns;
  auto consider = [&next_ns](std::int64_t at_ns) {
    if (!next_ns || at_ns < *next_ns) next_ns = at_ns;
  };
  // A character on its way to the rig counts too, because the answer it may trigger is not
  // scheduled until it gets there.
  if (!to_rig_.empty()) consider(to_rig_.front().at_ns);
  if (!to_port_.empty()) {
    const std::int64_t at = to_port_.front().at_ns;
    consider(lump_ns_ > 0 ? (at + lump_ns_ - 1) / lump_ns_ * lump_ns_ : at);
  }
  if (streaming_) consider(stream_next_ns_);
  if (!next_ns) return std::nullopt;
  // Rounded up, since a wait ending in the millisecond before the landing would find nothing.
  return (*next_ns + kNsPerMs - 1) / kNsPerMs;
}

void VirtualSerialPort::ThrowIfGone() const {
  if (gone_) throw PortGone{};
}

void VirtualSerialPort::Advance() {
  const std::int64_t now = NowNs();
  // With lumps, received characters show only at multiples of lump_ns_: at 25 ms with 10 ms lumps,
  // those due after 20 ms stay hidden until 30 ms. The way to the rig is not lumped.
  const std::int64_t visible = lump_ns_ > 0 ? now / lump_ns_ * lump_ns_ : now;
  constexpr std::int64_t kNever = INT64_MAX;
  while (true) {
    const std::int64_t to_rig = !to_rig_.empty() && to_rig_.front().at_ns <= now
                                    ? to_rig_.front().at_ns : kNever;
    const std::int64_t to_port = !to_port_.empty() && to_port_.front().at_ns <= visible
                                     ? to_port_.front().at_ns : kNever;
    const std::int64_t stream = streaming_ && stream_next_ns_ <= visible ? stream_next_ns_
                                                                         : kNever;
    // Taking the earliest event each time lets an answer created in this loop fall into its place
    // among arrivals already queued.
    const std::int64_t next = std::min({to_rig, to_port, stream});
    if (next == kNever) break;
    if (next == to_rig) {
      const Timed sent = to_rig_.front();
      to_rig_.pop_front();
      // The rig is brought to the character's own arrival time, not to now, so that its timing
      // does not depend on how often the port is called.
      rig_.AdvanceTo(sent.at_ns / kNsPerMs);
      rig_.Feed(sent.ch);
      std::string answer = rig_.TakeOutput();
      // The output is taken even when answering is off, so it cannot come out later.
      if (!answering_) answer.clear();
      if (!answer.empty() && cut_next_answer_) {
        answer.resize(std::min<std::size_t>(answer.size(), static_cast<std::size_t>(*cut_next_answer_)));
        cut_next_answer_.reset();
      }
      // The position counts from 1; an answer too short to hold it does not use up a garble.
      if (garble_answers_ > 0 && garble_position_ >= 1 &&
          garble_position_ <= static_cast<int>(answer.size())) {
        --garble_answers_;
        answer[static_cast<std::size_t>(garble_position_ - 1)] = garble_replacement_;
      }
      if (!answer.empty()) ScheduleArrival(sent.at_ns + answer_delay_ns_, answer, piece_chars_);
    } else if (next == to_port) {
      const char ch = to_port_.front().ch;
      to_port_.pop_front();
      Land(ch);
    } else {
      Land(stream_pattern_[stream_position_++ % stream_pattern_.size()]);
      stream_next_ns_ += kCharacterTimeNs;
    }
  }
  rig_.AdvanceTo(now / kNsPerMs);
}

void VirtualSerialPort::ScheduleArrival(std::int64_t ready_ns, std::string_view chars,
                                        int gap_every) {
  rx_free_ns_ = std::max(rx_free_ns_, ready_ns);
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const char ch = chars[i];
    // With gap_every 10 the extra gap falls before the 11th and 21st characters, never before the
    // first.
    if (gap_every > 0 && i > 0 && i % static_cast<std::size_t>(gap_every) == 0) {
      rx_free_ns_ += piece_gap_ns_;
    }
    rx_free_ns_ += kCharacterTimeNs;
    to_port_.push_back({rx_free_ns_, ch});
  }
}

void VirtualSerialPort::Land(char ch) {
  if (!open_) return;  // nobody listens: the character is lost
  if (garble_count_ > 0) {
    --garble_count_;
    // Flips the lowest bit without raising line_error_, so '0' arrives as '1' and only the text
    // shows the damage.
    ch = static_cast<char>(ch ^ 0x01);
  }
  if (noisy_) {
    line_error_ = true;
    ch = static_cast<char>(ch ^ 0x80);
  }
  if (pending_fault_) {
    line_error_ = true;
    if (*pending_fault_ == LineFault::kBreak) ch = '\0';
    if (*pending_fault_ == LineFault::kFraming) ch = static_cast<char>(ch ^ 0x80);
    pending_fault_.reset();
  }
  // A full buffer keeps its old characters and loses the new one.
  if (static_cast<int>(buffer_.size()) >= kReceiveBufferSize) {
    overflow_ = true;
    return;
  }
  buffer_ += ch;
  last_landing_ms_ = clock_.NowMs();
}

}  // namespace cat940::testing
