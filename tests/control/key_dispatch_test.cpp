// SPDX-License-Identifier: GPL-3.0-or-later
// The key dispatch: every key of both tables reaches its handler, the scan rules of cat940 hold
// back function keys, and the stepping keys set their step first.

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "control/key_dispatch.h"
#include "panel/operations.h"
#include "support/panel_fixture.h"

namespace cat940::testing {
namespace {

// Checks which handler a key leads to and what a key changes on the panel. The lookup tests put a
// key in KeyText and read the KeyBinding from BindingFor without calling its handler, so even Quit
// can be looked up. The step tests go through DispatchKey instead and read StepKey, StepSize and
// the link's traffic afterwards. The panels are built but not run, so that traffic holds nothing
// from start-up.
struct BindingCase {
  std::string key;
  std::string_view handler;  // empty: ignored
};

// GoogleTest accepts letters, digits and underscores in a case name, so the key is spelt out:
// ExtendedKey(59) gives Code59, R gives Key_R and * gives Char42. The separate prefixes keep
// ExtendedKey(3) apart from the character with code 3, as duplicate names are rejected. The casts
// keep a negative char out of isalnum.
std::string Name(const std::string& key) {
  if (IsExtendedKey(key)) return "Code" + std::to_string(ExtendedCode(key));
  if (key.size() == 1 && std::isalnum(static_cast<unsigned char>(key[0]))) return "Key_" + key;
  return "Char" + std::to_string(static_cast<unsigned char>(key[0]));
}

void PrintTo(const BindingCase& c, std::ostream* os) {
  *os << Name(c.key) << " -> " << (c.handler.empty() ? "ignored" : c.handler);
}

class BindingTest : public ::testing::TestWithParam<BindingCase> {};

TEST_P(BindingTest, KeyReachesItsHandlerInBothPrograms) {
  for (Program program : {Program::kLive, Program::kDemo}) {
    PanelRig rig(program);
    rig.p.KeyText = GetParam().key;
    const KeyBinding binding = BindingFor(rig.p);
    EXPECT_EQ(binding.name, GetParam().handler) << Name(GetParam().key);
    // Compares two truth values, so a missing handler fails for a bound key and a stray handler
    // fails for an ignored one.
    EXPECT_EQ(binding.handler == nullptr, GetParam().handler.empty());
  }
}

// Letters are listed in both cases because the lookup has to take either. V and the stepping keys
// have their own tests below.
INSTANTIATE_TEST_SUITE_P(
    Keys, BindingTest,
    ::testing::Values(
        BindingCase{"R", "ToggleRit"}, BindingCase{"r", "ToggleRit"}, BindingCase{"X", "ToggleXit"},
        BindingCase{"x", "ToggleXit"}, BindingCase{"L", "ToggleLock"}, BindingCase{"l", "ToggleLock"},
        BindingCase{"S", "ToggleSplit"}, BindingCase{"s", "ToggleSplit"},
        BindingCase{"F", "EnterFrequency"}, BindingCase{"f", "EnterFrequency"},
        BindingCase{"M", "SelectMode"}, BindingCase{"m", "SelectMode"},
        BindingCase{"C", "ClearOffset"}, BindingCase{"c", "ClearOffset"},
        BindingCase{"A", "TuneAntenna"}, BindingCase{"a", "TuneAntenna"}, BindingCase{"Q", "Quit"},
        BindingCase{"q", "Quit"}, BindingCase{"\x03", "ReleaseControls"},
        BindingCase{"*", "ToggleTransmit"}, BindingCase{ExtendedKey(68), "ToggleTransmit"},
        BindingCase{ExtendedKey(66), "ToggleHold"}, BindingCase{ExtendedKey(59), "ToggleMemory"},
        BindingCase{ExtendedKey(60), "SetSlope"}, BindingCase{ExtendedKey(61), "StepChannel"},
        BindingCase{ExtendedKey(62), "SetVbt"}, BindingCase{ExtendedKey(63), "StepBank"},
        BindingCase{ExtendedKey(64), "ToggleProgramScan"},
        BindingCase{ExtendedKey(65), "ToggleMemoryScan"}, BindingCase{ExtendedKey(67), "WriteMemory"},
        // Ignored keys.
        BindingCase{"Z", ""}, BindingCase{"5", ""}, BindingCase{"\r", ""},
        BindingCase{"\x1b", ""}, BindingCase{ExtendedKey(71), ""},
        BindingCase{ExtendedKey(3), ""}),
    [](const auto& info) { return Name(info.param.key); });

TEST(KeyDispatch, VSelectsTheVfoOrTransfersTheMemory) {
  PanelRig rig;
  for (const char* key : {"V", "v"}) {
    rig.p.KeyText = key;
    // Set again for each key: the loop shares one panel, and the first round leaves MemoryModeOn
    // true.
    rig.p.MemoryModeOn = false;
    EXPECT_EQ(BindingFor(rig.p).name, "ToggleVfo");
    rig.p.MemoryModeOn = true;
    EXPECT_EQ(BindingFor(rig.p).name, "MemoryToVfo");
  }
}

// step_key is the character's own code, 43 for +, or the code of an extended key. step_size is
// signed and counts tens of hertz on the live rig: + with 1000 moves it by 10 kHz, as the scenario
// tests show.
struct StepCase {
  std::string key;
  int step_key;
  int step_size;
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << Name(c.key) << ", step " << c.step_size; }

class StepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepTest, FrequencyKeysSetTheirStepBeforeTheHandler) {
  for (Program program : {Program::kLive, Program::kDemo}) {
    PanelRig rig(program);
    rig.p.KeyText = GetParam().key;
    // Runs the handler as well, so the two values must still stand when it has returned.
    DispatchKey(rig.p);
    EXPECT_EQ(rig.p.StepKey, GetParam().step_key);
    EXPECT_EQ(rig.p.StepSize, GetParam().step_size);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, StepTest,
    ::testing::Values(StepCase{"+", 43, 1000}, StepCase{"-", 45, -1000}, StepCase{"4", 52, -10},
                      StepCase{"6", 54, 10}, StepCase{ExtendedKey(75), 75, -1},
                      StepCase{ExtendedKey(77), 77, 1}, StepCase{ExtendedKey(115), 115, -100},
                      StepCase{ExtendedKey(116), 116, 100}),
    [](const auto& info) { return Name(info.param.key); });

// In cat940 the direction lies in the command, RU or RD, and StepSize stays 0. The demo gets RD
// for both keys, and the sign of StepSize gives the direction.
TEST(KeyDispatch, UpAndDownPrepareTheOffsetCommandInCat940AndAStepSizeInTheDemo) {
  // The offset step then sends the prepared command, or hands the demo's store over.
  struct Case {
    Program program;
    int code;
    std::string sent;
    int step_size;
  };
  for (const Case& c : {Case{Program::kLive, 72, "RU;", 0}, Case{Program::kLive, 80, "RD;", 0},
                        Case{Program::kDemo, 72, "RD", 10}, Case{Program::kDemo, 80, "RD", -10}}) {
    PanelRig rig(c.program);
    rig.p.KeyText = ExtendedKey(c.code);
    DispatchKey(rig.p);
    EXPECT_EQ(rig.p.StepKey, c.code);
    EXPECT_EQ(rig.link.Commands(), std::vector<std::string>{c.sent});
    EXPECT_EQ(rig.p.StepSize, c.step_size);
  }
}

struct ScanCase {
  const char* name;
  bool memory_scan;
  bool program_scan;
  int code;
  bool passed_in_cat940;
};

void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.name; }

class ScanRuleTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ScanRuleTest, Cat940PassesOnlyTheScansOwnFunctionKeys) {
  const ScanCase& c = GetParam();
  for (Program program : {Program::kLive, Program::kDemo}) {
    PanelRig rig(program);
    rig.p.MemScanOn = c.memory_scan;
    rig.p.ProgScanOn = c.program_scan;
    rig.p.KeyText = ExtendedKey(c.code);
    // A key that is held back comes out as a binding without a handler, the same as an unknown
    // key.
    const bool passed = BindingFor(rig.p).handler != nullptr;
    // The demo has no such rules: its handlers refuse keys themselves.
    EXPECT_EQ(passed, program == Program::kDemo || c.passed_in_cat940) << c.name;
  }
}

// Codes 59 to 68 are F1 to F10. F8, the hold key, passes in both scans; F7 passes in the memory
// scan and F6 in the program scan, and each of these two is also tried in the other scan, where it
// must be held back.
INSTANTIATE_TEST_SUITE_P(
    Scans, ScanRuleTest,
    ::testing::Values(ScanCase{"MemScanF5", true, false, 63, false},
                      ScanCase{"MemScanF1", true, false, 59, false},
                      ScanCase{"MemScanRight", true, false, 77, false},
                      ScanCase{"MemScanF10", true, false, 68, false},
                      ScanCase{"MemScanF7", true, false, 65, true},
                      ScanCase{"MemScanF8", true, false, 66, true},
                      ScanCase{"MemScanF6", true, false, 64, false},
                      ScanCase{"ProgScanF6", false, true, 64, true},
                      ScanCase{"ProgScanF8", false, true, 66, true},
                      ScanCase{"ProgScanF7", false, true, 65, false},
                      ScanCase{"ProgScanUp", false, true, 72, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Turns both scans on at once, so a rule of either would show. The * key still reaches
// ToggleTransmit, although F10, bound to the same handler, is held back during a memory scan.
TEST(KeyDispatch, CharacterKeysReachTheirHandlersDuringAScan) {
  PanelRig rig;
  rig.p.MemScanOn = true;
  rig.p.ProgScanOn = true;
  for (const auto& [key, handler] : {std::pair<const char*, std::string_view>{"R", "ToggleRit"},
                                     {"*", "ToggleTransmit"}, {"q", "Quit"}}) {
    rig.p.KeyText = key;
    EXPECT_EQ(BindingFor(rig.p).name, handler) << key;
  }
}

}  // namespace
}  // namespace cat940::testing
