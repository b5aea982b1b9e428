// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A serial port in virtual time, wired to the virtual TS-940S. Every character the panel writes
// takes one character time on the line before the rig reads it; the rig's answers arrive after
// its answering delay, one character time apart. Switches make the line misbehave the ways a
// real one does; the traffic is recorded for assertions.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/serial_port.h"
#include "virtual_ts940/line_timing.h"
#include "virtual_ts940/virtual_ts940.h"

namespace cat940::testing {

enum class LineFault { kFraming, kOverrun, kBreak };

class VirtualSerialPort final : public SerialPort {
 public:
  // The port's receive buffer holds this many characters; more are lost (overflow).
  static constexpr int kReceiveBufferSize = 256;

  VirtualSerialPort(VirtualClock& clock, VirtualTs940& rig, std::string name = "/dev/ttyS1")
      : clock_(clock), rig_(rig), name_(std::move(name)) {}

  OpenResult Open() override;
  void Close() override;
  bool IsOpen() const override { return open_; }
  std::string Name() const override { return name_; }
  bool ReadyToSend() override;
  void Write(char ch) override;
  void Drain() override;
  int Waiting() override;
  ReadResult Read(int max_chars) override;
  // A stand-in descriptor, so that the link hands the port to the panel's waits; a clock in
  // virtual time asks NextLandingMs when a wait that wakes on it should end.
  static constexpr int kDescriptor = 1'000'000;
  int ReadableDescriptor() const override { return open_ ? kDescriptor : -1; }
  // When something next reaches the receive buffer or the rig (none: nothing on its way).
  std::optional<std::int64_t> NextLandingMs();

  // Switches.
  // CTS and DSR (also off while the rig is switched off).
  void SetModemLines(bool on) { modem_lines_ = on; }
  // A device without modem-status lines (a pseudo-terminal, as ts940sim's): always ready to
  // send, so that a rig switched off behind it is only silent, and takes no command.
  void WithoutModemLines() { without_modem_lines_ = true; }
  // CTS and DSR off until the virtual time at_ms.
  void SetModemLinesOffUntil(std::int64_t at_ms) { lines_off_until_ms_ = at_ms; }
  // The rig's answering delay, from the ";" of a query to its first character.
  void SetAnswerDelayMs(int ms) { answer_delay_ns_ = ms * 1'000'000LL; }
  // Received characters become visible only every lump_ms (a USB adapter without low-latency
  // mode delivers in 16 ms lumps); 0 delivers each character when it arrives.
  void DeliverInLumps(int lump_ms) { lump_ns_ = lump_ms * 1'000'000LL; }
  // The rig's answers come in pieces: after every piece_chars characters of an answer the line
  // falls silent for gap_ms (a network link's packets, a USB adapter's latency timer). 0 ends it.
  void SendAnswersInPieces(int piece_chars, int gap_ms) {
    piece_chars_ = piece_chars;
    piece_gap_ns_ = gap_ms * 1'000'000LL;
  }
  // While off, the rig's answers never reach the line, with the modem lines on (a rig or an
  // interface switched off behind an adapter, a cable with nothing at its end).
  void SetAnswering(bool on) { answering_ = on; }
  // The rig's next answer is cut short: only its first keep characters reach the line.
  void CutNextAnswer(int keep) { cut_next_answer_ = keep; }
  // The rig's next count answers long enough to have a 1-based position reach the line with the
  // character there replaced; shorter ones come whole. Each query has its own answer: in the
  // status reply, position p of the information record is position p + 12.
  void GarbleAnswers(int position, char replacement, int count = 1) {
    garble_position_ = position;
    garble_replacement_ = replacement;
    garble_answers_ = count;
  }
  // The next count characters to arrive are damaged (one bit flipped), without a line error.
  void GarbleNext(int count) { garble_count_ = count; }
  // The next character to arrive carries a line fault; the next read reports it. A break
  // arrives as character 0, a framing error as a damaged character.
  void InjectLineFault(LineFault fault) { pending_fault_ = fault; }
  // Characters on the line that do not come from the rig, paced at line speed from at_ms on.
  void ArriveAt(std::int64_t at_ms, std::string_view chars);
  void Arrive(std::string_view chars) { ArriveAt(clock_.NowMs(), chars); }
  // count characters land in the receive buffer at once.
  void Flood(int count, char ch = 'x');
  // From now on the line never falls silent: the pattern repeats at line speed.
  void StartStreaming(std::string pattern);
  void StopStreaming() { streaming_ = false; }
  bool StartedStreaming() const { return streaming_; }
  // Steady noise: while on, every character that arrives carries a framing error.
  void StreamLineErrors(bool on) { noisy_ = on; }
  // The device disappears: every call on it fails until it is plugged in again, and opening
  // reports it missing.
  void Vanish() { gone_ = true; }
  void Reappear() { gone_ = false; }
  // Opening fails with this outcome (until set back to kOpened).
  void SetOpenOutcome(OpenOutcome outcome) { open_outcome_ = outcome; }

  // Records.
  // Everything written to the line, in order.
  const std::string& sent() const { return sent_; }
  void ClearSent() { sent_.clear(); }
  // Everything the panel has read off the line.
  const std::string& received() const { return received_; }
  int open_count() const { return open_count_; }
  int reads() const { return reads_; }
  // When the last character landed in the receive buffer (virtual ms; -1: none yet).
  std::int64_t last_landing_ms() const { return last_landing_ms_; }
  // Nothing waits in the receive buffer and nothing is on its way in either direction.
  bool LineQuiet();

 private:
  struct Timed {
    std::int64_t at_ns;
    char ch;
  };
  std::int64_t NowNs() const { return clock_.NowMs() * 1'000'000LL; }
  void ThrowIfGone() const;
  // Brings the line and the rig up to the clock: characters reach the rig, answers are
  // scheduled, arrivals land in the receive buffer.
  void Advance();
  // gap_every: after so many characters the line falls silent for piece_gap_ns_ (0: never).
  void ScheduleArrival(std::int64_t ready_ns, std::string_view chars, int gap_every = 0);
  void Land(char ch);

  VirtualClock& clock_;
  VirtualTs940& rig_;
  std::string name_;

  bool open_ = false;
  bool gone_ = false;
  bool modem_lines_ = true;
  bool without_modem_lines_ = false;
  std::int64_t lines_off_until_ms_ = 0;
  OpenOutcome open_outcome_ = OpenOutcome::kOpened;
  std::int64_t answer_delay_ns_ = kAnswerDelayNs;
  std::int64_t lump_ns_ = 0;
  int piece_chars_ = 0;
  std::int64_t piece_gap_ns_ = 0;
  int garble_count_ = 0;
  std::optional<LineFault> pending_fault_;
  bool noisy_ = false;
  bool answering_ = true;
  std::optional<int> cut_next_answer_;
  int garble_position_ = 0;
  char garble_replacement_ = 0;
  int garble_answers_ = 0;

  std::deque<Timed> to_rig_;
  std::deque<Timed> to_port_;
  std::int64_t tx_free_ns_ = 0;
  std::int64_t rx_free_ns_ = 0;
  bool streaming_ = false;
  std::string stream_pattern_;
  std::size_t stream_position_ = 0;
  std::int64_t stream_next_ns_ = 0;

  std::string buffer_;
  bool line_error_ = false;
  bool overflow_ = false;

  std::string sent_;
  std::string received_;
  int open_count_ = 0;
  int reads_ = 0;
  std::int64_t last_landing_ms_ = -1;
};

}  // namespace cat940::testing
