// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A scripted transceiver for the panel's own tests: it answers the status query from a list of
// replies (or one standing reply), answers "IF;" with the record of the VFO selected last, keeps
// the line traffic with its virtual times, and fails on request. Answers arrive at the next step
// boundary, as received characters do; in the demo's manner they are in ReplyBuffer at once.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "panel/panel.h"
#include "panel/transceiver.h"
#include "platform/clock.h"

namespace cat940::testing {

// Thrown when a scripted test has used up its status replies.
struct RepliesUsedUp {};

// A status reply of 50 characters, built field by field.
class StatusReply {
 public:
  StatusReply();
  StatusReply& Frequency(long long hz);  // positions 15-25
  StatusReply& Lock(bool on) { return Digit(3, on); }
  StatusReply& Hold(bool on) { return Digit(7, on); }
  StatusReply& MemScan(bool on) { return Digit(11, on); }
  StatusReply& Offset(int hz);  // positions 31-35, "+0125" / "-0125"
  StatusReply& Rit(bool on) { return Digit(36, on); }
  StatusReply& Xit(bool on) { return Digit(37, on); }
  StatusReply& Bank(int bank) { return Digit(38, bank); }
  StatusReply& Channel(int channel) { return Digit(40, channel); }
  StatusReply& Transmit(bool on) { return Digit(41, on); }
  StatusReply& Mode(int mode) { return Digit(42, mode); }
  StatusReply& Function(int function) { return Digit(43, function); }
  StatusReply& ProgScan(bool on) { return Digit(44, on); }
  StatusReply& Split(bool on) { return Digit(45, on); }
  // The information record: the reply without its first 12 characters.
  std::string InfoRecord() const { return text_.substr(12); }
  operator std::string() const { return text_; }
  const std::string& text() const { return text_; }

 private:
  StatusReply& Digit(int position, int value);
  std::string text_;
};

class FakeTransceiver final : public Transceiver {
 public:
  explicit FakeTransceiver(VirtualClock& clock) : clock_(clock) {}

  void Connect(Panel& panel) override;
  void SendCommand(Panel& panel) override;
  void AtStepBoundary(Panel& panel) override;
  void Close() override;

  // Status replies, one per status query; when used up, standing_reply answers, or, when that
  // is empty, the script ends (RepliesUsedUp).
  std::deque<std::string> replies;
  std::string standing_reply;
  // The records "IF;" answers for VFO A and VFO B (the VFO that "FN0;"/"FN1;" selected last).
  std::string info_a = StatusReply().Frequency(3'762'500).Mode(1).Function(0).InfoRecord();
  std::string info_b = StatusReply().Frequency(14'140'000).Mode(2).Function(1).InfoRecord();
  // Answers to other commands (memory reads, ...), by command text; a command not listed gets
  // no answer.
  std::map<std::string, std::string> answers;
  // The demo's transceiver: answers are in ReplyBuffer when SendCommand returns.
  bool answers_at_once = false;
  // Counts the commands that can change the rig as the serial link does, so that only a reply
  // to a query asked after them is current. Off unless asked for: this rig answers what it is
  // scripted to, not what it is told, and the first current reply would undo what a handler drew.
  bool counts_changes = false;

  // Failures: every command fails with 24 after 1 second while the interface is off; the next
  // command, or the next step boundary, fails with the given number.
  bool interface_off = false;
  std::optional<int> fail_next_command;
  std::optional<int> fail_at_boundary;
  // A line error seen by reception at the next step boundary: handed to this hook.
  bool line_error_pending = false;
  // Something that happens at a virtual time: run at the first send or step boundary from then.
  void At(std::int64_t at_ms, std::function<void()> event) { events_.push_back({at_ms, std::move(event)}); }
  void (*on_line_error)(Panel&) = nullptr;
  // Closing fails (the device went away while the error handler closes it).
  std::optional<int> fail_on_close_number;

  struct Sent {
    std::int64_t at_ms;
    std::string command;
    int rx_pacing = 0;  // the panel's receive pacing when the command went out
  };
  std::vector<Sent> sent;
  std::vector<std::string> Commands() const;
  int connects = 0;
  bool open() const { return open_; }

  // A command text takes this long on the line, per character (4800 baud, 11 bits).
  static std::int64_t LineTimeMs(std::size_t chars) { return (chars * 23 + 9) / 10; }

 private:
  std::string AnswerTo(const std::string& command);
  void RunDueEvents();
  struct Event {
    std::int64_t at_ms;
    std::function<void()> run;
  };
  std::vector<Event> events_;

  VirtualClock& clock_;
  bool open_ = false;
  int function_ = 0;
  std::string arriving_;
};

}  // namespace cat940::testing
