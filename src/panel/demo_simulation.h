// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the panel of cat940demo asks of its simulated transceiver beyond the Transceiver
// interface: the operations that the demonstration's handlers and main-loop pass call directly,
// and the simulated state they patch. cat940 has no simulation (Panel::simulation is null there).

#include <array>
#include <string>

namespace cat940 {

struct Panel;

// The simulated transceiver's state: whole status replies, one per function and one per memory
// channel. Handlers rewrite single characters of these texts; the status display decodes them.
struct SimulatedState {
  static constexpr int kVfoA = 0;
  static constexpr int kVfoB = 1;
  static constexpr int kMemory = 2;
  static constexpr int kMemorySlots = 50;

  // Index = function code. Elements 0 and 1 always hold whole replies once loaded; element 2,
  // the memory function's working copy, stays empty until a store while FunctionCode is 2.
  std::array<std::string, 3> VfoState;
  // Index = bank * 10 + channel; slots 10-49 hold the 40 channels, 0-9 stay empty.
  std::array<std::string, kMemorySlots> MemoryTable;
  // The VFO not in use (1 while FunctionCode is 0, otherwise 0), worked out when needed.
  int OtherVfo = 0;

  // Memory scan.
  int ScanTick = 0;           // idle passes counted towards the next step, 0-249
  int ScanIndex = 0;          // MemoryTable slot shown by the last step
  int ScanSavedFunction = 0;  // FunctionCode when the scan started
  int ScanFirstStep = 0;      // 1 until the first step has been made
  // Program scan.
  std::string ProgScanStart;       // 7 frequency digits of channel 9 of the bank
  std::string ProgScanEnd;         // 7 frequency digits of channel 0 of the bank
  std::string ProgScanSavedReply;  // stored reply of the function in use at the start
  bool ProgScanSavedRit = false;
  bool ProgScanSavedXit = false;
};

// Idle passes of the main loop per memory-scan step.
inline constexpr int kMemoryScanTicks = 250;

class DemoSimulation {
 public:
  virtual ~DemoSimulation() = default;

  virtual SimulatedState& state() = 0;

  // One simulated memory-scan step, and one program-scan step.
  virtual void MemoryScanStep(Panel& panel) = 0;
  virtual void ProgramScanStep(Panel& panel) = 0;

  // VfoState element FunctionCode := ReplyBuffer.
  virtual void StoreReply(Panel& panel) = 0;
  // Split off (position 45 := "0") in both VFO replies; element 2 and the memory table stay.
  virtual void ClearSimulatedSplit() = 0;
  // FreqDigits from stored reply k (0, 1 or 2), FormatFrequency, and FreqText shown in the
  // frequency field (colour 13, ending at column 36 of row 5), then colour 7.
  virtual void RedrawFromStoredReply(Panel& panel, int k) = 0;

  // Stored reply k as a redraw or a scan's end reads it: element 2 while still empty reads as
  // the memory slot of MemBank/MemChannel, as "FN2;" answers.
  virtual std::string StoredReply(const Panel& panel, int k) const = 0;
  // The MemoryTable slot of MemBank/MemChannel (their digit values; a non-digit reads 0).
  virtual std::string MemorySlotReply(const Panel& panel) const = 0;
};

}  // namespace cat940
