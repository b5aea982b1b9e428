// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The virtual TS-940S's serial line in time: characters from the computer reach the rig one
// character time apart, and its answers leave after the answering delay, one character time
// apart. Without pacing everything passes at once. The answers may leave in pieces, with a
// silence after every few characters, paced or not.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "virtual_ts940/line_timing.h"
#include "virtual_ts940/virtual_ts940.h"

namespace cat940 {

class PacedLine {
 public:
  PacedLine(VirtualTs940& rig, bool paced) : rig_(rig), paced_(paced) {}

  // Characters the computer has sent, as they came in at now_ns.
  void Received(std::int64_t now_ns, std::string_view chars);
  // Runs the line up to now_ns: the rig reads what has reached it, and the characters of its
  // answers that are due by now are returned, to be sent.
  std::string Due(std::int64_t now_ns);
  // When something next happens on the line, or -1 when it is idle.
  std::int64_t NextEventNs() const;
  // The answering delay from now on (kAnswerDelayNs at first): a slow adapter or rig.
  void SetAnswerDelayNs(std::int64_t delay_ns) { answer_delay_ns_ = delay_ns; }
  // From now on the line falls silent for gap_ns after every piece_chars characters that leave
  // without a pause between them (answers that follow each other at once are one run of
  // characters, as the status reply's four are); piece_chars 0 sends them whole again.
  void SendInPieces(int piece_chars, std::int64_t gap_ns) {
    piece_chars_ = piece_chars;
    piece_gap_ns_ = gap_ns;
  }
  // Drops everything on the line (the device was unplugged, the rig switched off).
  void Clear();

 private:
  struct Timed {
    std::int64_t at_ns;
    char ch;
  };
  VirtualTs940& rig_;
  bool paced_;
  std::deque<Timed> to_rig_;
  std::deque<Timed> to_computer_;
  std::int64_t answer_delay_ns_ = kAnswerDelayNs;
  std::int64_t to_rig_free_ns_ = 0;
  std::int64_t to_computer_free_ns_ = 0;
  int piece_chars_ = 0;
  std::int64_t piece_gap_ns_ = 0;
  int sent_in_piece_ = 0;  // characters of the current piece scheduled so far
};

}  // namespace cat940
