// SPDX-License-Identifier: GPL-3.0-or-later
// The status display of either program on arbitrary slices: the flags, the status field and the
// frequency digits decoded and drawn from any bytes, in any panel state the decode can meet.

#include <fuzzer/FuzzedDataProvider.h>

#include "demo/simulated_transceiver.h"
#include "fuzz_support.h"
#include "screen/screen_routines.h"
#include "screen/status_display.h"

using namespace cat940;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const bool demo = input.ConsumeBool();
  fuzz::ScriptedReplies replies;
  SimulatedTransceiver simulation;
  fuzz::FuzzPanel panel(demo ? Program::kDemo : Program::kLive, replies);
  Panel& p = panel.p;
  if (demo) p.simulation = &simulation;
  DrawFrame(p);
  while (input.remaining_bytes() > 0) {
    p.StartupPasses = input.ConsumeIntegralInRange(0, 3);
    p.MemoryModeOn = input.ConsumeBool();
    p.MemScanOn = input.ConsumeBool();
    p.TunerActive = input.ConsumeBool();
    p.BoxVfo = input.ConsumeIntegralInRange(0, 1);
    p.FlagsField = input.ConsumeRandomLengthString(12);
    p.StatusField = input.ConsumeRandomLengthString(16);
    p.FreqDigits = input.ConsumeRandomLengthString(8);
    FormatFrequency(p);
    FUZZ_CHECK(p.FreqText.size() <= 10);
    ShowFrequencyField(p);
    DecodeFlags(p);
    DecodeStatusField(p);
    DrawVfoBox(p);
    fuzz::CheckScreen(p, true);
    FUZZ_CHECK(p.MemBank.size() == 1 && p.MemChannel.size() == 1);
    FUZZ_CHECK(p.OffsetText.size() == 6);
    FUZZ_CHECK(p.ModeTag.size() == 3 || p.ModeTag.empty());
  }
  fuzz::CheckGrid(p);
  return 0;
}
