// SPDX-License-Identifier: GPL-3.0-or-later
#include "virtual_ts940/scanning.h"

#include <algorithm>

namespace cat940 {

// Starts, steps and stops the two scans by changing RigState alone; there is no timer here. A
// caller asks ScanStepIntervalMs how long to wait and calls StepScan once per interval. Each start
// function refuses while the other scan runs, so the two do not overlap.
bool StartMemoryScan(RigState& s) {
  if (s.program_scan) return false;
  // A repeated start must not save the function again, or kMemory would replace the one to return
  // to.
  if (!s.memory_scan) {
    s.function_before_scan = s.function;
    s.function = Function::kMemory;
    s.memory_scan = true;
  }
  s.split = false;
  return true;
}

void StopMemoryScan(RigState& s) {
  // Without a running scan the saved function is stale and must not be restored.
  if (s.memory_scan) s.function = s.function_before_scan;
  s.memory_scan = false;
  s.hold = false;
}

bool StartProgramScan(RigState& s) {
  if (s.memory_scan || s.function == Function::kMemory) return false;
  const long long a = s.memory(s.bank, 9).freq_hz;
  const long long b = s.memory(s.bank, 0).freq_hz;
  if (a == 0 || b == 0 || a == b) return false;
  s.scan_low_hz = std::min(a, b);
  s.scan_high_hz = std::max(a, b);
  s.program_scan_vfo = s.function;
  Channel& vfo = s.current();
  // A VFO already between the limits sweeps on from where it is.
  if (vfo.freq_hz < s.scan_low_hz || vfo.freq_hz > s.scan_high_hz) vfo.freq_hz = s.scan_low_hz;
  s.program_scan = true;
  s.split = false;
  return true;
}

void StopProgramScan(RigState& s) {
  s.program_scan = false;
  s.hold = false;
}

namespace {

void StepMemoryChannel(RigState& s) {
  // The next channel of the bank that holds a frequency; empty channels are passed over.
  for (int i = 1; i <= kChannelsPerBank; ++i) {
    // From channel 9 the search wraps to 0; the tenth try is the present channel itself, so a bank
    // with no other filled channel stays put.
    const int next = (s.channel + i) % kChannelsPerBank;
    if (s.memory(s.bank, next).freq_hz != 0) {
      s.channel = next;
      return;
    }
  }
}

// The scan's own VFO, never a memory channel (memory operation may be chosen during the scan).
void StepSweep(RigState& s) {
  Channel& vfo = s.program_scan_vfo == Function::kVfoB ? s.vfo_b : s.vfo_a;
  vfo.freq_hz += kProgramScanStepHz;
  if (vfo.freq_hz > s.scan_high_hz) vfo.freq_hz = s.scan_low_hz;
}

}  // namespace

void StepScan(RigState& s) {
  if (s.hold) return;
  if (s.memory_scan) StepMemoryChannel(s);
  else if (s.program_scan) StepSweep(s);
}

int ScanStepIntervalMs(const RigState& s) {
  if (s.hold) return 0;
  if (s.memory_scan) return kMemoryScanDwellMs;
  if (s.program_scan) return kProgramScanStepMs;
  return 0;
}

}  // namespace cat940
