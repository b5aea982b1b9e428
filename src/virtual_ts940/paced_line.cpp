// SPDX-License-Identifier: GPL-3.0-or-later
#include "virtual_ts940/paced_line.h"

#include <algorithm>

#include "virtual_ts940/line_timing.h"

namespace cat940 {

void PacedLine::Received(std::int64_t now_ns, std::string_view chars) {
  // The characters came in together, but on the line each took a character time.
  to_rig_free_ns_ = std::max(to_rig_free_ns_, now_ns);
  for (char ch : chars) {
    // The stamp is the character's end: two that come in at 0 on an idle paced line arrive at
    // about 2.29 and 4.58 ms.
    if (paced_) to_rig_free_ns_ += kCharacterTimeNs;
    to_rig_.push_back({paced_ ? to_rig_free_ns_ : now_ns, ch});
  }
}

std::string PacedLine::Due(std::int64_t now_ns) {
  while (!to_rig_.empty() && to_rig_.front().at_ns <= now_ns) {
    const Timed arrived = to_rig_.front();
    to_rig_.pop_front();
    // The rig's clock goes to the arrival time first, so scan steps due earlier are taken before
    // this character can complete a command.
    rig_.AdvanceTo(arrived.at_ns / 1'000'000);
    rig_.Feed(arrived.ch);
    const std::string answer = rig_.TakeOutput();
    if (answer.empty()) continue;
    const std::int64_t ready = paced_ ? arrived.at_ns + answer_delay_ns_ : arrived.at_ns;
    if (ready > to_computer_free_ns_) sent_in_piece_ = 0;  // the line was silent: a new run
    to_computer_free_ns_ = std::max(to_computer_free_ns_, ready);
    for (char ch : answer) {
      // The gap is added only once a character follows a full piece: with pieces of 16, a
      // 38-character answer leaves as 16, 16 and 6, and an answer following without a pause
      // continues that 6.
      if (piece_chars_ > 0 && sent_in_piece_ >= piece_chars_) {
        to_computer_free_ns_ += piece_gap_ns_;
        sent_in_piece_ = 0;
      }
      if (paced_) to_computer_free_ns_ += kCharacterTimeNs;
      to_computer_.push_back({to_computer_free_ns_, ch});
      ++sent_in_piece_;
    }
  }
  rig_.AdvanceTo(now_ns / 1'000'000);
  std::string due;
  while (!to_computer_.empty() && to_computer_.front().at_ns <= now_ns) {
    due += to_computer_.front().ch;
    to_computer_.pop_front();
  }
  return due;
}

// Each queue fills in time order, so comparing the fronts is enough; the rig's scan steps are not
// counted as events.
std::int64_t PacedLine::NextEventNs() const {
  std::int64_t next = -1;
  if (!to_rig_.empty()) next = to_rig_.front().at_ns;
  if (!to_computer_.empty() && (next < 0 || to_computer_.front().at_ns < next)) {
    next = to_computer_.front().at_ns;
  }
  return next;
}

void PacedLine::Clear() {
  to_rig_.clear();
  to_computer_.clear();
  sent_in_piece_ = 0;
}

}  // namespace cat940
