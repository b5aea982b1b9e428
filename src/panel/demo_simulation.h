#pragma once
// What the panel of cat940demo asks of its simulated transceiver beyond the Transceiver
// interface: the operations that the demonstration's handlers and main-loop pass call directly.
// cat940 has no simulation (Panel::simulation is null there).

namespace cat940 {

struct Panel;

class DemoSimulation {
 public:
  virtual ~DemoSimulation() = default;
  // One simulated memory-scan step, and one program-scan step.
  virtual void MemoryScanStep(Panel& panel) = 0;
  virtual void ProgramScanStep(Panel& panel) = 0;
};

}  // namespace cat940
