// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the scans of the virtual TS-940S move: the memory scan steps through the bank's
// channels, the program scan sweeps the VFO between the frequencies of channels 9 and 0.

#include "virtual_ts940/rig_state.h"

namespace cat940 {

inline constexpr int kMemoryScanDwellMs = 500;
inline constexpr int kProgramScanStepMs = 10;
inline constexpr int kProgramScanStepHz = 10;

// Starting and stopping; false when the scan cannot start.
bool StartMemoryScan(RigState& state);
void StopMemoryScan(RigState& state);
bool StartProgramScan(RigState& state);
void StopProgramScan(RigState& state);

// One step of whichever scan runs (nothing while held or when no scan runs).
void StepScan(RigState& state);
// The time between two steps of the scan that runs, or 0 when none moves.
int ScanStepIntervalMs(const RigState& state);

}  // namespace cat940
