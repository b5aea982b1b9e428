// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The transceiver of cat940demo: it holds the transceiver's state as stored status replies and
// answers each command by rewriting characters of them, leaving the answer in ReplyBuffer before
// SendCommand returns. No port, no line, no failures.

#include "panel/demo_simulation.h"
#include "panel/transceiver.h"

namespace cat940 {

class SimulatedTransceiver final : public Transceiver, public DemoSimulation {
 public:
  // Transceiver. Connect loads the canned state (LoadDemoState); SendCommand interprets
  // CommandText; there is nothing to receive and nothing to close.
  void Connect(Panel& p) override;
  void SendCommand(Panel& p) override;
  void AtStepBoundary(Panel&) override {}
  void Close() override {}

  // DemoSimulation.
  SimulatedState& state() override { return state_; }
  const SimulatedState& state() const { return state_; }
  void MemoryScanStep(Panel& p) override;
  void ProgramScanStep(Panel& p) override;
  void StoreReply(Panel& p) override;
  void ClearSimulatedSplit() override;
  void RedrawFromStoredReply(Panel& p, int k) override;
  std::string StoredReply(const Panel& p, int k) const override;
  std::string MemorySlotReply(const Panel& p) const override;

  // The "MS" and "SC" commands: start or stop the simulated memory scan and program scan.
  void MemoryScanCommand(Panel& p);
  void ProgramScanCommand(Panel& p);

  // VfoState element k := reply, when reply is a whole status reply (otherwise nothing).
  void StoreInto(int k, const std::string& reply);

 private:
  SimulatedState state_;
};

}  // namespace cat940
