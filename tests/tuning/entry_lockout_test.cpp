// SPDX-License-Identifier: GPL-3.0-or-later
// The lock-outs of frequency entry, VFO select and mode selection: in the memory function and
// while transmitting in both programs, during either scan in the demo only. A refused key does
// nothing at all: nothing written, no beep, no command, no key read.

#include <gtest/gtest.h>

#include <string>

#include "support/panel_fixture.h"
#include "tuning/tuning_keys.h"

namespace cat940::testing {
namespace {

struct Handler {
  const char* name;
  void (*run)(Panel&);
  bool (*refused)(const Panel&);
};
constexpr Handler kHandlers[] = {
    {"EnterFrequency", EnterFrequency, EnterFrequencyRefused},
    {"ToggleVfo", ToggleVfo, ToggleVfoRefused},
    {"SelectMode", SelectMode, SelectModeRefused},
};

struct Condition {
  const char* name;
  bool PanelState::*flag;
  bool refused_live;
  bool refused_demo;
};
constexpr Condition kConditions[] = {
    {"Transmitting", &PanelState::TransmitOn, true, true},
    {"MemoryFunction", &PanelState::MemoryModeOn, true, true},
    {"MemoryScan", &PanelState::MemScanOn, false, true},
    {"ProgramScan", &PanelState::ProgScanOn, false, true},
};

TEST(EntryLockOuts, RefusedKeysDoNothingAtAll) {
  for (Program program : {Program::kLive, Program::kDemo}) {
    for (const Condition& c : kConditions) {
      for (const Handler& h : kHandlers) {
        PanelRig rig(program);
        rig.p.StartupPasses = 3;
        rig.p.*c.flag = true;
        const bool refused = program == Program::kLive ? c.refused_live : c.refused_demo;
        SCOPED_TRACE(std::string(h.name) + (program == Program::kLive ? " cat940 " : " demo ") +
                     c.name);
        EXPECT_EQ(h.refused(rig.p), refused);

        rig.keyboard.Type("\x1b");  // answers any prompt at once
        const auto version = rig.p.screen.Version();
        h.run(rig.p);
        if (refused) {
          EXPECT_EQ(rig.p.screen.Version(), version);
          EXPECT_EQ(rig.keyboard.keys_left(), 1u);
          EXPECT_TRUE(rig.link.sent.empty());
          EXPECT_EQ(rig.bell.beeps, 0);
        } else {
          EXPECT_NE(rig.p.screen.Version(), version);
        }
      }
    }
  }
}

TEST(EntryLockOuts, NothingRefusesInPlainVfoOperation) {
  for (Program program : {Program::kLive, Program::kDemo}) {
    PanelRig rig(program);
    for (const Handler& h : kHandlers) EXPECT_FALSE(h.refused(rig.p)) << h.name;
  }
}

}  // namespace
}  // namespace cat940::testing
