// SPDX-License-Identifier: GPL-3.0-or-later
// The lock-outs of the toggles, offset clear, send/receive and the antenna tuner in each program:
// a refused key does nothing at all (no command, no screen change, no pause, no beep); an
// accepted one sends its command.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tuning/key_rig.h"
#include "tuning/tuning_keys.h"

namespace cat940::testing {
namespace {

struct LockOutCase {
  const char* name;
  std::string key;
  void (*set)(Panel&);
  bool (*refused)(const Panel&);
  bool refused_in_cat940;
  bool refused_in_demo;
};

void PrintTo(const LockOutCase& c, std::ostream* os) { *os << c.name; }

void Transmitting(Panel& p) { p.TransmitOn = true; }
void MemoryScan(Panel& p) { p.MemScanOn = true; }
void ProgramScan(Panel& p) { p.ProgScanOn = true; }
void MemoryFunction(Panel& p) { p.MemoryModeOn = true; }
void Locked(Panel& p) { p.LockOn = true; }
void NoOffsetYet(Panel& p) { p.OffsetText.clear(); }
void ZeroOffset(Panel& p) { p.OffsetText = " 0.000"; }

class LockOutTest : public ::testing::TestWithParam<LockOutCase> {};

TEST_P(LockOutTest, ARefusedKeyDoesNothingAtAll) {
  const LockOutCase& c = GetParam();
  for (Program program : kBothPrograms) {
    KeyRig rig(program);
    rig.p.OffsetText = "-0.020";  // something for C to clear
    c.set(rig.p);
    const bool refused = program == Program::kDemo ? c.refused_in_demo : c.refused_in_cat940;
    EXPECT_EQ(c.refused(rig.p), refused) << NameOf(program);
    const std::uint64_t version = rig.p.screen.Version();
    rig.Press(c.key);
    if (refused) {
      EXPECT_TRUE(rig.Commands().empty()) << NameOf(program);
      EXPECT_EQ(rig.p.screen.Version(), version) << NameOf(program);
      EXPECT_EQ(rig.clock.NowMs(), 0) << NameOf(program);
    } else {
      EXPECT_FALSE(rig.Commands().empty()) << NameOf(program);
    }
    EXPECT_EQ(rig.bell.beeps, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, LockOutTest,
    ::testing::Values(
        // R: the demo alone refuses it while transmitting or scanning.
        LockOutCase{"RTransmitting", "R", Transmitting, ToggleRitRefused, false, true},
        LockOutCase{"RMemoryScan", "r", MemoryScan, ToggleRitRefused, false, true},
        LockOutCase{"RProgramScan", "R", ProgramScan, ToggleRitRefused, false, true},
        LockOutCase{"RMemoryFunction", "R", MemoryFunction, ToggleRitRefused, false, false},
        LockOutCase{"RLocked", "R", Locked, ToggleRitRefused, false, false},
        // X: cat940 refuses it while transmitting, the demo while scanning.
        LockOutCase{"XTransmitting", "X", Transmitting, ToggleXitRefused, true, false},
        LockOutCase{"XMemoryScan", "x", MemoryScan, ToggleXitRefused, false, true},
        LockOutCase{"XProgramScan", "X", ProgramScan, ToggleXitRefused, false, true},
        // S.
        LockOutCase{"SMemoryFunction", "S", MemoryFunction, ToggleSplitRefused, true, true},
        LockOutCase{"STransmitting", "s", Transmitting, ToggleSplitRefused, true, true},
        LockOutCase{"SMemoryScan", "S", MemoryScan, ToggleSplitRefused, false, true},
        LockOutCase{"SProgramScan", "S", ProgramScan, ToggleSplitRefused, false, true},
        LockOutCase{"SLocked", "S", Locked, ToggleSplitRefused, false, false},
        // L.
        LockOutCase{"LMemoryScan", "L", MemoryScan, ToggleLockRefused, true, true},
        LockOutCase{"LProgramScan", "l", ProgramScan, ToggleLockRefused, true, true},
        LockOutCase{"LTransmitting", "L", Transmitting, ToggleLockRefused, false, false},
        LockOutCase{"LMemoryFunction", "L", MemoryFunction, ToggleLockRefused, false, false},
        // C: nothing to clear at zero or before any reply; the demo refuses it while scanning.
        LockOutCase{"CNoOffsetYet", "C", NoOffsetYet, ClearOffsetRefused, true, true},
        LockOutCase{"CZeroOffset", "c", ZeroOffset, ClearOffsetRefused, true, true},
        LockOutCase{"CMemoryScan", "C", MemoryScan, ClearOffsetRefused, false, true},
        LockOutCase{"CProgramScan", "C", ProgramScan, ClearOffsetRefused, false, true},
        LockOutCase{"CTransmitting", "C", Transmitting, ClearOffsetRefused, false, false},
        // "*": cat940 takes it in every state.
        LockOutCase{"StarMemoryScan", "*", MemoryScan, ToggleTransmitRefused, false, true},
        LockOutCase{"StarProgramScan", "*", ProgramScan, ToggleTransmitRefused, false, true},
        LockOutCase{"StarMemoryFunction", "*", MemoryFunction, ToggleTransmitRefused, false, false},
        LockOutCase{"StarLocked", "*", Locked, ToggleTransmitRefused, false, false},
        // A: the demo also refuses it during a memory scan.
        LockOutCase{"ATransmitting", "A", Transmitting, TuneAntennaRefused, true, true},
        LockOutCase{"AMemoryFunction", "a", MemoryFunction, TuneAntennaRefused, true, true},
        LockOutCase{"AProgramScan", "A", ProgramScan, TuneAntennaRefused, true, true},
        LockOutCase{"AMemoryScan", "A", MemoryScan, TuneAntennaRefused, false, true},
        LockOutCase{"ALocked", "A", Locked, TuneAntennaRefused, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cat940::testing
