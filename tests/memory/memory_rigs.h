// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The memory keys' tests: a cat940 panel on the scripted transceiver and a cat940demo panel on
// its simulated transceiver, each past start-up with a status reply shown, keys typed ahead.

#include <initializer_list>
#include <string>

#include "control/main_loop.h"
#include "link/formats.h"
#include "support/demo_fixture.h"
#include "support/panel_fixture.h"

namespace cat940::testing {

inline const std::string kF1 = ExtendedKey(59);
inline const std::string kF3 = ExtendedKey(61);
inline const std::string kF5 = ExtendedKey(63);
inline const std::string kF9 = ExtendedKey(67);
inline const std::string kEsc = "\x1b";
inline const std::string kEnter = "\r";

// The rig at 14.250.00 USB on VFO A, bank 1, channel 8.
inline StatusReply VfoAReply() {
  return StatusReply().Frequency(14'250'000).Mode(2).Function(0).Bank(1).Channel(8);
}

// The rig in the memory function on a channel.
inline StatusReply MemoryReply(long long hz, int mode, int bank, int channel) {
  return StatusReply().Frequency(hz).Mode(mode).Function(2).Bank(bank).Channel(channel);
}

// Keys typed ahead: they wait in the keyboard until a prompt reads them.
inline void TypeAhead(ScriptedKeyboard& keyboard, std::initializer_list<std::string> keys) {
  for (const std::string& key : keys) keyboard.Type(key);
}
// Each character of a text as a key.
inline void TypeText(ScriptedKeyboard& keyboard, const std::string& text) {
  for (char ch : text) keyboard.Type(std::string(1, ch));
}

struct LiveRig : PanelRig {
  LiveRig() {
    link.Connect(p);
    p.StartupPasses = 3;
  }
  // The main loop's passes that show the reply: its frequency, then its flags and status.
  void Show(const std::string& reply) {
    link.standing_reply = reply;
    PollStatus(p);
    PollStatus(p);
    link.sent.clear();
  }
};

struct DemoRig : DemoPanel {
  // Loaded and shown: VFO A at 3.762.50 LSB, bank 1, channel 8.
  DemoRig() {
    Start();
    DemoIdlePass(p);
  }
  std::string Text(int row, int column, int length) const { return p.screen.Text(row, column, length); }
  int Colour(int row, int column) const { return p.screen.At(row, column).foreground; }
  bool RowBlank(int row) const { return p.screen.RowText(row) == std::string(80, ' '); }
};

}  // namespace cat940::testing
