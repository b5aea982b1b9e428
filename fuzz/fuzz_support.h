// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the fuzz targets share: a panel on null platform parts in virtual time, a transceiver
// whose answers are the fuzzer's bytes, and the checks that stop a run with a report when an
// invariant breaks (libFuzzer then keeps the input that broke it).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "panel/panel.h"
#include "panel/transceiver.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/presenter.h"

namespace cat940::fuzz {

// Prints what broke and aborts.
[[noreturn]] void Broken(std::string_view what, const char* file, int line);
#define FUZZ_CHECK(condition)                                                  \
  do {                                                                         \
    if (!(condition)) ::cat940::fuzz::Broken(#condition, __FILE__, __LINE__); \
  } while (false)

// No keys, ever.
class NoKeyboard final : public Keyboard {
 public:
  std::string ReadKey(int) override { return ""; }
  void Flush() override {}
  void Hold() override {}
  void Release() override {}
};

// The link's rule for ReplyBuffer: append, keep the last 50 characters.
void AppendToReplyBuffer(Panel& p, std::string_view chunk);

// A transceiver whose received characters are the fuzzer's: each step boundary appends the next
// chunk to ReplyBuffer. What the panel sends is kept.
class ScriptedReplies final : public Transceiver {
 public:
  void Connect(Panel&) override {}
  void SendCommand(Panel& p) override { sent.push_back(p.CommandText); }
  void AtStepBoundary(Panel& p) override;
  void Close() override {}

  std::vector<std::string> chunks;
  std::size_t next = 0;
  std::vector<std::string> sent;
};

// A panel of either program on null platform parts.
struct FuzzPanel {
  FuzzPanel(Program program, Transceiver& transceiver)
      : p(program, Platform{keyboard, clock, presenter, bell}, transceiver) {
    p.device_name = "/dev/ttyS1";
  }
  VirtualClock clock;
  NoKeyboard keyboard;
  NoPresenter presenter;
  CountingBell bell;
  Panel p;
};

// The screen after a step: nothing written off it (a row outside 1-25, a column before 1, text
// past column 80), ReplyBuffer within 50 characters, and, where the step ends between two passes
// of the main loop, white on black in force.
void CheckScreen(const Panel& p, bool colour_seven_in_force);
// The whole grid at the end of a run: 25 rows of 80 cells, each a PC text attribute.
void CheckGrid(const Panel& p);

}  // namespace cat940::fuzz
