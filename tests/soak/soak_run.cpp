// SPDX-License-Identifier: GPL-3.0-or-later
// One run of a script: a panel after the other (a fresh one after each end of the program), each
// watched at every step.

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <string_view>

#include "control/error_recovery.h"
#include "control/program.h"
#include "demo/simulated_transceiver.h"
#include "link/formats.h"
#include "link/serial/serial_link.h"
#include "panel/failures.h"
#include "panel/operations.h"
#include "platform/break_request.h"
#include "screen/screen_routines.h"
#include "soak/soak.h"
#include "support/scripted_keyboard.h"
#include "support/virtual_serial_port.h"
#include "virtual_ts940/command_table.h"
#include "virtual_ts940/virtual_ts940.h"

namespace cat940::soak {
namespace {

using testing::LineFault;
using testing::ScriptedKeyboard;
using testing::ScriptEnded;
using testing::VirtualSerialPort;

struct Broken {
  std::string what;
};

#define SOAK_CHECK(condition)                             \
  do {                                                    \
    ++counts.checks;                                      \
    if (!(condition)) throw Broken{std::string(#condition)}; \
  } while (false)

constexpr std::string_view kBanner = "Kenwood TS940S Controller";
// The memory write's prompts, where the dialogue takes its bank, channel and mode.
constexpr std::string_view kBankPrompt = "Memory BANK (1-4)? ";
constexpr std::string_view kChannelPrompt = "Memory CHANNEL (0-9)? ";
constexpr std::string_view kModeMenu = "Which mode; LSB=1";
constexpr int kCurrentRow = 15, kNewRow = 14, kBankColumn = 20, kChannelColumn = 45;

int DigitValue(const std::string& key) {
  return key.size() == 1 && key[0] >= '0' && key[0] <= '9' ? key[0] - '0' : -1;
}

// A transmission: one or more known commands, each ending with ";". The demo's simulated
// transceiver also takes its two store commands "MD" and "RD" alone.
bool KnownTransmission(std::string_view text, bool demo) {
  if (demo && (text == "MD" || text == "RD")) return true;
  return IsKnownTransmission(text);
}

// The fixed screen's line-drawing cells, as DrawFrame leaves them for a program.
std::vector<std::pair<int, int>> FrameCells(Program program, std::vector<unsigned char>& chars) {
  VirtualClock clock;
  ScriptedKeyboard keyboard{clock};
  NoPresenter presenter;
  CountingBell bell;
  SimulatedTransceiver sim;
  Panel p(program, Platform{keyboard, clock, presenter, bell}, sim);
  DrawFrame(p);
  std::vector<std::pair<int, int>> cells;
  for (int row = 1; row <= CellGrid::kRows; ++row) {
    for (int column = 1; column <= CellGrid::kColumns; ++column) {
      const unsigned char ch = p.screen.At(row, column).ch;
      if (ch >= 179 && ch <= 218) {
        cells.push_back({row, column});
        chars.push_back(ch);
      }
    }
  }
  return cells;
}

class Life;

std::size_t FirstKeyAfter(const std::vector<TimedKey>& keys, std::int64_t from_ms) {
  return static_cast<std::size_t>(
      std::upper_bound(keys.begin(), keys.end(), from_ms,
                       [](std::int64_t t, const TimedKey& k) { return t < k.at_ms; }) -
      keys.begin());
}

// Hands out the script's keys at their times; every key the panel reads is a step. The keys are
// handed to the scripted keyboard a little ahead of their time, never all at once, so that a
// fresh panel after each end of the program costs nothing for the keys still to come.
class WatchedKeyboard final : public Keyboard {
 public:
  WatchedKeyboard(VirtualClock& clock, const std::vector<TimedKey>& keys, std::size_t first,
                  std::function<void(const std::string&)> on_key)
      : scripted(clock), clock_(clock), keys_(keys), next_(first), on_key_(std::move(on_key)) {}
  std::string ReadKey(int wait_ms) override {
    Feed(wait_ms);
    std::string key = scripted.ReadKey(wait_ms);
    if (!key.empty()) on_key_(key);
    return key;
  }
  void Flush() override { Feed(0), scripted.Flush(); }
  void Hold() override { Feed(0), scripted.Hold(); }
  void Release() override { Feed(0), scripted.Release(); }
  ScriptedKeyboard scripted;

 private:
  // Every key due within the wait (and a good deal more) is with the scripted keyboard.
  void Feed(int wait_ms) {
    const std::int64_t horizon = clock_.NowMs() + wait_ms + 10'000;
    while (next_ < keys_.size() && keys_[next_].at_ms <= horizon) {
      scripted.TypeAt(keys_[next_].at_ms, keys_[next_].key);
      ++next_;
    }
  }
  VirtualClock& clock_;
  const std::vector<TimedKey>& keys_;
  std::size_t next_;
  std::function<void(const std::string&)> on_key_;
};

// Every screen update (before each key poll and each pause count) is a step: the faults due are
// made, and the cheap invariants checked.
class WatchedPresenter final : public Presenter {
 public:
  explicit WatchedPresenter(std::function<void()> on_present) : on_present_(std::move(on_present)) {}
  void Present(const CellGrid&) override { on_present_(); }

 private:
  std::function<void()> on_present_;
};

// The panel's transceiver, watched: every command it is handed is checked, and a status query
// of the main loop (one not sent for a line error) marks a moment between two passes.
class WatchedTransceiver final : public Transceiver {
 public:
  WatchedTransceiver(Transceiver& inner, std::function<void(Panel&)> on_command)
      : inner_(inner), on_command_(std::move(on_command)) {}
  void Connect(Panel& p) override { inner_.Connect(p); }
  void SendCommand(Panel& p) override {
    on_command_(p);
    inner_.SendCommand(p);
  }
  void AtStepBoundary(Panel& p) override { inner_.AtStepBoundary(p); }
  void Close() override { inner_.Close(); }

 private:
  Transceiver& inner_;
  std::function<void(Panel&)> on_command_;
};

struct LifeEnd {
  enum { kQuit, kEsc, kFatal, kScriptUsedUp } how;
  std::int64_t at_ms;
};

class Life {
 public:
  Life(Program program, const Script& script, std::int64_t from_ms, Counts& counts,
       const std::vector<std::pair<int, int>>& frame, const std::vector<unsigned char>& frame_chars)
      : program_(program), counts(counts), faults_(script.faults), frame_(frame), frame_chars_(frame_chars),
        keyboard_(clock_, script.keys, FirstKeyAfter(script.keys, from_ms),
                  [this](const std::string& key) { OnKey(key); }),
        presenter_([this] { OnPresent(); }),
        port_(clock_, rig_),
        link_(port_),
        watched_(program == Program::kLive ? static_cast<Transceiver&>(link_)
                                           : static_cast<Transceiver&>(sim_),
                 [this](Panel& p) { OnCommand(p); }),
        p_(program, Platform{keyboard_, clock_, presenter_, bell_}, watched_) {
    ClearBreakRequest();
    clock_.SleepMs(from_ms);
    link_.on_line_error = [this](Panel& p) {
      in_line_error_ = true;
      HandleLineError(p);
      in_line_error_ = false;
    };
    p_.device_name = port_.Name();
    if (program == Program::kDemo) p_.simulation = &sim_;
    keyboard_.scripted.EndScriptAt((script.keys.empty() ? from_ms : script.keys.back().at_ms) + 10'000);
    next_fault_ = static_cast<std::size_t>(
        std::upper_bound(script.faults.begin(), script.faults.end(), from_ms,
                         [](std::int64_t t, const Fault& x) { return t < x.at_ms; }) -
        script.faults.begin());
  }

  LifeEnd Run() {
    ++counts.lives;
    try {
      const int status = RunPanel(p_);
      if (status == 0) return {LifeEnd::kQuit, clock_.NowMs()};
      return {p_.closing_messages.empty() ? LifeEnd::kEsc : LifeEnd::kFatal, clock_.NowMs()};
    } catch (const ScriptEnded&) {
      return {LifeEnd::kScriptUsedUp, clock_.NowMs()};
    }
  }

  std::int64_t now() { return clock_.NowMs(); }

 private:
  void CheckCheap() {
    SOAK_CHECK(p_.screen.StrayWrites() == 0);
    SOAK_CHECK(p_.ReplyBuffer.size() <= 50);
  }

  // The fixed screen keeps its place: no scroll, no row shifted, no frame line overwritten
  // while the frame is up.
  void CheckFrame() {
    if (p_.screen.RowText(1).find(kBanner) == std::string::npos) return;
    for (std::size_t i = 0; i < frame_.size(); ++i) {
      const auto [row, column] = frame_[i];
      if (p_.screen.At(row, column).ch != frame_chars_[i]) {
        throw Broken{"the frame's line at (" + std::to_string(row) + ", " + std::to_string(column) +
                     ") was overwritten or moved"};
      }
      ++counts.checks;
    }
  }

  // The memory-write dialogue followed on the screen: the key that completes it (the channel of
  // the current settings, the mode of a new configuration) must bring exactly one write.
  void FollowMemoryWrite(const std::string& key) {
    const int digit = DigitValue(key);
    auto shows = [&](int row, int column, std::string_view text) {
      return p_.screen.Text(row, column, static_cast<int>(text.size())) == text;
    };
    for (int row : {kCurrentRow, kNewRow}) {
      if (shows(row, kBankColumn, kBankPrompt) && !shows(row, kChannelColumn, kChannelPrompt) &&
          digit >= 1 && digit <= 4)
        write_bank_ = key[0];
    }
    if (shows(kCurrentRow, kChannelColumn, kChannelPrompt) && digit >= 0) {
      Expect(key[0]);
      expected_current_ = true;
    } else if (shows(kNewRow, kChannelColumn, kChannelPrompt) && digit >= 0 &&
               !shows(16, 5, kModeMenu)) {
      write_channel_ = key[0];
    } else if (shows(16, 5, kModeMenu) && digit >= 1 && digit <= 6) {
      Expect(write_channel_);
    }
  }
  void Expect(char channel) {
    ++counts.confirmed_writes;
    expected_current_ = false;
    expected_write_ = {write_bank_, channel};
    writes_at_expectation_ = counts.memory_writes;
    if (program_ == Program::kDemo) table_before_ = sim_.state().MemoryTable;
  }
  // Right after the completing key, before anything else happens on the screen or the line.
  void CheckExpectedWrite() {
    if (!expected_write_) return;
    const auto [bank, channel] = *expected_write_;
    expected_write_.reset();
    if (program_ == Program::kLive) {
      if (counts.memory_writes != writes_at_expectation_ + 1)
        throw Broken{"a confirmed memory write sent " +
                     std::to_string(counts.memory_writes - writes_at_expectation_) + " commands"};
      SOAK_CHECK(last_write_.size() == 24 && last_write_[3] == bank && last_write_[5] == channel);
      if (expected_current_) {
        SOAK_CHECK(FromOneWholeReply(last_write_));
        SOAK_CHECK(WhatTheRigHolds(last_write_));
      }
      return;
    }
    const int slot = (bank - '0') * 10 + (channel - '0');
    const auto& table = sim_.state().MemoryTable;
    for (int i = 0; i < SimulatedState::kMemorySlots; ++i) {
      if (i != slot && table[i] != table_before_[i])
        throw Broken{"a confirmed memory write changed slot " + std::to_string(i)};
    }
    SOAK_CHECK(table[slot].size() == 50 && table[slot][37] == bank && table[slot][39] == channel &&
               table[slot][42] == '2');
  }

  // The frequency and the mode of a write of the current settings stand together in one whole
  // status reply the panel read off the line: never one reply's frequency with another's mode,
  // nor a digit that noise damaged.
  bool FromOneWholeReply(const std::string& write) const {
    const std::string field = "IF" + write.substr(6, 11);
    const char mode = write[17];
    const std::string& read = port_.received();
    for (std::size_t at = read.find(field); at != std::string::npos; at = read.find(field, at + 1)) {
      if (at < kInfoRecordShift || at - kInfoRecordShift + kStatusReplyLength > read.size()) continue;
      const std::string_view reply(read.data() + at - kInfoRecordShift, kStatusReplyLength);
      if (WholeStatusReply(reply) && CharAt(reply, reply::kMode) == mode) return true;
    }
    return false;
  }

  // ... and what the rig is tuned to when the write goes out: the reply came after every command
  // the panel sent that could change it.
  bool WhatTheRigHolds(const std::string& write) const {
    const Channel& tuned = rig_.state().current();
    return DecimalValue(write.substr(6, 11)) == tuned.freq_hz / 10 * 10 &&
           write[17] - '0' == tuned.mode;
  }

  void OnKey(const std::string& key) {
    ++counts.keys_read;
    CheckExpectedWrite();
    CheckCheap();
    CheckFrame();
    FollowMemoryWrite(key);
    if (key == ExtendedKey(67)) ++f9_since_write_;
    // The resume after a device time-out: any key but Esc at its prompt.
    if (p_.screen.Text(25, 20, 21) == "HIT ANY KEY TO RESUME" && key != "\x1b") ++counts.restarts;
  }

  void OnPresent() {
    CheckExpectedWrite();
    CheckCheap();
    const std::int64_t now = clock_.NowMs();
    while (next_fault_ < faults_.size() && faults_[next_fault_].at_ms <= now) {
      Make(faults_[next_fault_++]);
    }
    for (auto it = undo_.begin(); it != undo_.end();) {
      if (it->first <= now) {
        it->second();
        it = undo_.erase(it);
      } else {
        ++it;
      }
    }
  }

  void Make(const Fault& f) {
    ++counts.faults[static_cast<int>(f.kind)];
    const std::int64_t until = clock_.NowMs() + f.length_ms;
    switch (f.kind) {
      case FaultKind::kOffAndOn:
        rig_.SwitchOff();
        undo_.push_back({until, [this] { rig_.SwitchOn(); }});
        break;
      case FaultKind::kGarble: port_.GarbleNext(1 + f.length_ms % 7); break;
      case FaultKind::kCutShort: port_.CutNextAnswer(f.length_ms % 30); break;
      case FaultKind::kFraming: port_.InjectLineFault(LineFault::kFraming); break;
      case FaultKind::kOverrun: port_.InjectLineFault(LineFault::kOverrun); break;
      case FaultKind::kBreak: port_.InjectLineFault(LineFault::kBreak); break;
      case FaultKind::kOverflow: port_.Flood(VirtualSerialPort::kReceiveBufferSize + 10); break;
      case FaultKind::kUnplug:
        port_.Vanish();
        undo_.push_back({until, [this] { port_.Reappear(); }});
        break;
      case FaultKind::kNoiseBurst:
        port_.StartStreaming("\x55\xaa noise ");
        undo_.push_back({until, [this] { port_.StopStreaming(); }});
        break;
    }
  }

  void OnCommand(Panel& p) {
    ++counts.commands;
    const std::string& text = p.CommandText;
    if (!KnownTransmission(text, program_ == Program::kDemo))
      throw Broken{"a command the transceiver does not know: \"" + text + "\""};
    ++counts.checks;
    if (text.starts_with("MW")) {
      ++counts.memory_writes;
      last_write_ = text;
      SOAK_CHECK(f9_since_write_ >= 1);  // one write per memory-write dialogue, never two
      f9_since_write_ = 0;
    }
    if (!text.starts_with("MW")) CheckExpectedWrite();
    if (text == kStatusQuery && !in_line_error_) {
      // Between two passes of the main loop (or at the very end of a handler that polls once
      // itself): white on black in force, no typing cursor, the keyboard not held.
      SOAK_CHECK(p.screen.Colour() == 7 && p.screen.Background() == 0);
      SOAK_CHECK(!p.screen.CursorShown());
      SOAK_CHECK(!keyboard_.scripted.held());
    }
  }

  Program program_;

 public:
  Counts& counts;

 private:
  const std::vector<Fault>& faults_;
  std::size_t next_fault_ = 0;
  const std::vector<std::pair<int, int>>& frame_;
  const std::vector<unsigned char>& frame_chars_;
  VirtualClock clock_;
  VirtualTs940 rig_;
  WatchedKeyboard keyboard_;
  WatchedPresenter presenter_;
  CountingBell bell_;
  VirtualSerialPort port_;
  SerialLink link_;
  SimulatedTransceiver sim_;
  WatchedTransceiver watched_;
  Panel p_;
  bool in_line_error_ = false;
  int f9_since_write_ = 0;
  char write_bank_ = '?', write_channel_ = '?';
  std::optional<std::pair<char, char>> expected_write_;
  bool expected_current_ = false;  // the write expected is of the current settings
  std::int64_t writes_at_expectation_ = 0;
  std::string last_write_;
  std::array<std::string, SimulatedState::kMemorySlots> table_before_;

  std::vector<std::pair<std::int64_t, std::function<void()>>> undo_;
};

}  // namespace

Outcome RunScript(Program program, const Script& script) {
  Outcome outcome;
  Counts& counts = outcome.counts;
  counts.keys_typed = static_cast<std::int64_t>(script.keys.size());
  std::vector<unsigned char> frame_chars;
  const std::vector<std::pair<int, int>> frame = FrameCells(program, frame_chars);
  std::int64_t from = 0;
  const std::int64_t last_key = script.keys.empty() ? 0 : script.keys.back().at_ms;
  while (from < last_key) {
    auto life = std::make_unique<Life>(program, script, from, counts, frame, frame_chars);
    try {
      const LifeEnd end = life->Run();
      from = std::max(end.at_ms, from + 1);
      counts.virtual_ms = from;
      if (end.how == LifeEnd::kQuit) ++counts.quits;
      if (end.how == LifeEnd::kEsc) ++counts.esc_ends;
      if (end.how == LifeEnd::kFatal) ++counts.fatal_ends;
      if (end.how == LifeEnd::kScriptUsedUp) break;
    } catch (const Broken& broken) {
      outcome.broken = true;
      outcome.what = broken.what;
      outcome.at_ms = life->now();
      outcome.life_from_ms = from;
      return outcome;
    } catch (const std::exception& e) {
      outcome.broken = true;
      outcome.what = std::string("exception: ") + e.what();
      outcome.at_ms = life->now();
      outcome.life_from_ms = from;
      return outcome;
    }
  }
  return outcome;
}

}  // namespace cat940::soak
