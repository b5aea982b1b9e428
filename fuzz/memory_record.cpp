// SPDX-License-Identifier: GPL-3.0-or-later
// The program scan's start (F6) on arbitrary answers to its two memory reads: the limits are
// read from whatever stands in ReplyBuffer after each pause, checked and shown. (Until the scan
// handler is built, F6 does nothing and this target checks only that.)

#include <fuzzer/FuzzedDataProvider.h>

#include "control/key_dispatch.h"
#include "fuzz_support.h"
#include "panel/operations.h"
#include "screen/screen_routines.h"

using namespace cat940;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  fuzz::ScriptedReplies replies;
  fuzz::FuzzPanel panel(Program::kLive, replies);
  Panel& p = panel.p;
  p.RxPacingNormal = p.RxPacing = 15;
  p.MemBank = std::string(1, static_cast<char>('1' + input.ConsumeIntegralInRange(0, 3)));
  p.ModeCode = input.ConsumeIntegralInRange(1, 6);
  p.RitOn = input.ConsumeBool();
  p.XitOn = input.ConsumeBool();
  p.SplitOn = input.ConsumeBool();
  const bool twice = input.ConsumeBool();  // F6 again: the scan stopped
  DrawFrame(p);
  while (input.remaining_bytes() > 0) {
    const int quiet = input.ConsumeIntegralInRange(0, 25);
    for (int i = 0; i < quiet; ++i) replies.chunks.emplace_back();
    replies.chunks.push_back(input.ConsumeRandomLengthString(60));
  }
  for (int presses = 0; presses < (twice ? 2 : 1); ++presses) {
    p.KeyText = ExtendedKey(64);  // F6
    DispatchKey(p);
    fuzz::CheckScreen(p, true);
    FUZZ_CHECK(p.RxPacing == p.RxPacingNormal);
    FUZZ_CHECK(p.ScanLowText.size() <= 10 && p.ScanHighText.size() <= 10);
  }
  fuzz::CheckGrid(p);
  return 0;
}
