// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The virtual TS-940S: its computer interface reads commands character by character and
// answers in the transceiver's layouts; its front panel takes actions written in the same
// command language; its scans move with the time it is given.

#include <cstdint>
#include <string>
#include <string_view>

#include "virtual_ts940/rig_state.h"

namespace cat940 {

class VirtualTs940 {
 public:
  VirtualTs940() : state_(StartState()) {}

  // One character from the computer. Commands end with ";"; carriage returns and line feeds
  // between commands are ignored. Nothing is read while the interface is off.
  void Feed(char ch);
  void Feed(std::string_view chars);
  // The answers produced so far, taken off the interface.
  std::string TakeOutput();
  bool HasOutput() const { return !output_.empty(); }

  // A front-panel action in the command language ("FA00007050000;", "TX;", several in a row);
  // returns what the interface would have answered, for the operator to see ("?;" for a
  // mistake). Nothing goes to the computer.
  std::string FrontPanel(std::string_view actions);

  // The interface (or the whole rig) switched off: it neither reads nor answers.
  void SwitchOff();
  void SwitchOn();
  bool on() const { return on_; }

  // Lets the rig's own time run up to now_ms (milliseconds on any steady count): the scans
  // step with it. Time never goes back; an earlier value is ignored.
  void AdvanceTo(std::int64_t now_ms);

  const RigState& state() const { return state_; }
  RigState& state() { return state_; }
  // The front panel in words.
  std::string Describe() const;
  // Commands read from the computer so far, and of them how many were refused.
  int commands_read() const { return commands_read_; }
  int commands_refused() const { return commands_refused_; }

 private:
  std::string Execute(std::string_view command);
  void Reschedule(const RigState& before);

  // Longest text taken as one command; a longer one is junk up to its ";".
  static constexpr std::size_t kLongestCommand = 32;

  RigState state_;
  bool on_ = true;
  std::string pending_;
  bool overlong_ = false;
  std::string output_;
  std::int64_t now_ms_ = 0;
  std::int64_t next_step_ms_ = 0;
  int commands_read_ = 0;
  int commands_refused_ = 0;
};

}  // namespace cat940
