// SPDX-License-Identifier: GPL-3.0-or-later
#include "virtual_ts940/virtual_ts940.h"

#include "virtual_ts940/command_table.h"
#include "virtual_ts940/rig_records.h"
#include "virtual_ts940/scanning.h"

namespace cat940 {

// Collects characters into commands, runs each on the rig state and queues the answers until
// TakeOutput fetches them. Computer input and front-panel actions meet in Execute, but FrontPanel
// returns its answers directly and touches neither the queue nor the counters. Execute also sets
// the time of the next step when a scan begins to move, and AdvanceTo carries out the steps that
// have fallen due.
void VirtualTs940::Feed(char ch) {
  if (!on_) return;
  if (ch == ';') {
    const std::string command = overlong_ ? std::string("?") : pending_;
    pending_.clear();
    overlong_ = false;
    ++commands_read_;
    const std::string answer = Execute(command);
    if (answer == kRefusal) ++commands_refused_;
    output_ += answer;
    return;
  }
  // Line ends are dropped only before a command's first character; later ones become part of its
  // text.
  if ((ch == '\r' || ch == '\n') && pending_.empty() && !overlong_) return;
  // The 33rd character condemns the command; the rest is discarded until ";" resets the flag.
  if (pending_.size() >= kLongestCommand) {
    overlong_ = true;
    pending_.clear();
  }
  if (!overlong_) pending_ += ch;
}

void VirtualTs940::Feed(std::string_view chars) {
  for (char ch : chars) Feed(ch);
}

std::string VirtualTs940::TakeOutput() {
  std::string taken;
  taken.swap(output_);
  return taken;
}

std::string VirtualTs940::FrontPanel(std::string_view actions) {
  std::string answers;
  std::string command;
  for (char ch : actions) {
    if (ch == ';') {
      answers += Execute(command);
      command.clear();
    } else if (ch != '\r' && ch != '\n' && ch != ' ') {
      command += ch;
    }
  }
  if (!command.empty()) answers += kRefusal;  // an action without its ";"
  return answers;
}

void VirtualTs940::SwitchOff() {
  on_ = false;
  pending_.clear();
  overlong_ = false;
  output_.clear();
}

void VirtualTs940::SwitchOn() { on_ = true; }

void VirtualTs940::AdvanceTo(std::int64_t now_ms) {
  while (true) {
    const int interval = ScanStepIntervalMs(state_);
    // With 500 ms steps, the next due at 1000 and now_ms at 2100, steps run at 1000, 1500 and
    // 2000, leaving 2500 as the next.
    if (interval == 0 || next_step_ms_ > now_ms) break;
    now_ms_ = next_step_ms_;
    StepScan(state_);
    next_step_ms_ += interval;
  }
  if (now_ms > now_ms_) now_ms_ = now_ms;
}

std::string VirtualTs940::Describe() const { return DescribeState(state_); }

std::string VirtualTs940::Execute(std::string_view command) {
  const RigState before = state_;
  std::string answer = RunCommand(state_, command);
  Reschedule(before);
  return answer;
}

// A scan that has just started, or been released from hold, makes its first step one interval
// from now.
void VirtualTs940::Reschedule(const RigState& before) {
  const bool was_moving = ScanStepIntervalMs(before) != 0;
  const int interval = ScanStepIntervalMs(state_);
  // A scan already moving keeps its schedule, so other commands do not delay its steps.
  if (interval != 0 && (!was_moving || before.memory_scan != state_.memory_scan)) {
    next_step_ms_ = now_ms_ + interval;
  }
}

}  // namespace cat940
