// SPDX-License-Identifier: GPL-3.0-or-later
// The demo's simulated transceiver interpreting arbitrary command texts, in any panel state a
// reply can leave: the stored replies keep their 50 characters, ReplyBuffer too, and the scans
// the commands start or stop draw only on the screen.

#include <fuzzer/FuzzedDataProvider.h>

#include "demo/simulated_transceiver.h"
#include "fuzz_support.h"
#include "panel/operations.h"
#include "screen/screen_routines.h"

using namespace cat940;

namespace {

void CheckStoredReplies(const SimulatedState& s) {
  FUZZ_CHECK(s.VfoState[0].size() == 50 && s.VfoState[1].size() == 50);
  FUZZ_CHECK(s.VfoState[2].empty() || s.VfoState[2].size() == 50);
  for (int slot = 10; slot < SimulatedState::kMemorySlots; ++slot)
    FUZZ_CHECK(s.MemoryTable[slot].size() == 50);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  SimulatedTransceiver sim;
  fuzz::FuzzPanel panel(Program::kDemo, sim);
  Panel& p = panel.p;
  p.simulation = &sim;
  DrawFrame(p);
  sim.Connect(p);
  CheckStoredReplies(sim.state());
  while (input.remaining_bytes() > 0) {
    // The panel state the commands read, as decoded replies can leave it.
    p.FunctionCode = input.ConsumeIntegralInRange(0, 9);
    p.MemBank = std::string(1, input.ConsumeIntegralInRange<char>('0' - 1, '9' + 1));
    p.MemChannel = std::string(1, input.ConsumeIntegralInRange<char>('0' - 1, '9' + 1));
    p.MemoryModeOn = input.ConsumeBool();
    p.CommandText = input.ConsumeRandomLengthString(30);
    // The scan flags as the scan handlers set them before they hand over their commands.
    const std::string_view command = p.CommandText;
    const bool on = command.size() > 2 && command[2] == '1';
    if (command.starts_with("MS") && !p.ProgScanOn) p.MemScanOn = on;
    if (command.starts_with("SC") && !p.MemScanOn) p.ProgScanOn = on;
    if (command.starts_with("HD") && (p.MemScanOn || p.ProgScanOn)) p.HoldOn = on;
    SendCommand(p);
    // The main loop's scan steps, where it makes them.
    if (input.ConsumeBool() && p.MemScanOn && !p.HoldOn) sim.MemoryScanStep(p);
    if (input.ConsumeBool() && p.ProgScanOn && !p.HoldOn && !sim.state().ProgScanStart.empty() &&
        !sim.state().ProgScanEnd.empty())
      sim.ProgramScanStep(p);
    CheckStoredReplies(sim.state());
    FUZZ_CHECK(p.ReplyBuffer.size() <= 50);
    fuzz::CheckScreen(p, false);
  }
  fuzz::CheckGrid(p);
  return 0;
}
