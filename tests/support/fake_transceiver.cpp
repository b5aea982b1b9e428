// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/fake_transceiver.h"

#include <utility>

#include "link/formats.h"
#include "panel/failures.h"

namespace cat940::testing {

// Builds 50-character status replies by overwriting fixed positions, and plays a radio that
// answers commands from scripted data in virtual time. SendCommand runs the events that are due,
// applies scripted failures, logs the command and looks up its answer. Unless answers come at
// once, that answer waits in arriving_ until AtStepBoundary moves it into ReplyBuffer. Scripted
// failures are thrown as LinkFailure, and the one-shot ones are cleared as they are thrown.
StatusReply::StatusReply() : text_("LK0;HD0;MS0;IF0001420000000000+00000010002000    ;") {}

StatusReply& StatusReply::Frequency(long long hz) {
  SetSlice(text_, {15, 25}, ZeroPadded(hz, 11));
  return *this;
}

StatusReply& StatusReply::Offset(int hz) {
  SetSlice(text_, {31, 35}, (hz < 0 ? "-" : "+") + ZeroPadded(hz < 0 ? -hz : hz, 4));
  return *this;
}

StatusReply& StatusReply::Digit(int position, int value) {
  SetCharAt(text_, position, static_cast<char>('0' + value));
  return *this;
}

void FakeTransceiver::Connect(Panel&) {
  ++connects;
  open_ = true;
}

void FakeTransceiver::Close() {
  open_ = false;
  // open_ is already false here, so the line counts as closed even when closing fails.
  if (fail_on_close_number) throw LinkFailure{*std::exchange(fail_on_close_number, std::nullopt)};
}

void FakeTransceiver::RunDueEvents() {
  for (std::size_t i = 0; i < events_.size();) {
    if (events_[i].at_ms <= clock_.NowMs()) {
      // The event leaves the list before it runs, since it may call At and so move the vector's
      // storage; i stays put because the next event has slid into its place.
      auto run = std::move(events_[i].run);
      events_.erase(events_.begin() + static_cast<std::ptrdiff_t>(i));
      run();
    } else {
      ++i;
    }
  }
}

void FakeTransceiver::SendCommand(Panel& panel) {
  const std::string command = panel.CommandText;
  // Events come first, so that a failure set by one of them already hits this command.
  RunDueEvents();
  if (interface_off) {
    clock_.SleepMs(1000);
    throw LinkFailure{kDeviceTimeout};
  }
  if (fail_next_command) throw LinkFailure{*std::exchange(fail_next_command, std::nullopt)};
  if (counts_changes && !OnlyQueries(command)) ++panel.rig.changes_sent;
  // Sleeping before the log entry makes the logged time the end of the transmission: "IF;" counts
  // as 4 characters and takes (4 * 23 + 9) / 10 = 10 ms.
  if (!answers_at_once) clock_.SleepMs(LineTimeMs(command.size() + 1));
  sent.push_back({clock_.NowMs(), command, panel.RxPacing});
  if (command == "FN0;") function_ = 0;
  if (command == "FN1;") function_ = 1;
  const std::string answer = AnswerTo(command);
  if (answers_at_once) {
    if (!answer.empty()) panel.ReplyBuffer = answer;
  } else {
    arriving_ += answer;
  }
}

std::string FakeTransceiver::AnswerTo(const std::string& command) {
  if (command == kStatusQuery) {
    if (!replies.empty()) {
      std::string reply = std::move(replies.front());
      replies.pop_front();
      return reply;
    }
    if (standing_reply.empty()) throw RepliesUsedUp{};
    return standing_reply;
  }
  if (command == kInfoQuery) return function_ == 0 ? info_a : info_b;
  if (const auto answer = answers.find(command); answer != answers.end()) return answer->second;
  return {};
}

void FakeTransceiver::AtStepBoundary(Panel& panel) {
  RunDueEvents();
  if (!open_) return;
  if (fail_at_boundary) throw LinkFailure{*std::exchange(fail_at_boundary, std::nullopt)};
  if (!arriving_.empty()) {
    panel.ReplyBuffer = LastChars(panel.ReplyBuffer + arriving_, 50);
    arriving_.clear();
  }
  if (line_error_pending && on_line_error) {
    line_error_pending = false;
    on_line_error(panel);
  }
}

std::vector<std::string> FakeTransceiver::Commands() const {
  std::vector<std::string> commands;
  for (const Sent& s : sent) commands.push_back(s.command);
  return commands;
}

}  // namespace cat940::testing
