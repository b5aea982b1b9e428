// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up synchronisation on arbitrary answers: whatever arrives during its pauses is taken
// as the two information records (their last 38 characters) and decoded.

#include <fuzzer/FuzzedDataProvider.h>

#include "control/synchronisation.h"
#include "fuzz_support.h"
#include "screen/screen_routines.h"

using namespace cat940;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  fuzz::ScriptedReplies replies;
  fuzz::FuzzPanel panel(Program::kLive, replies);
  Panel& p = panel.p;
  p.StartupPasses = input.ConsumeIntegralInRange(0, 3);
  DrawFrame(p);
  // The pauses have 250 counts, each a step boundary: a chunk arrives at the ones the input
  // picks, nothing at the others.
  while (input.remaining_bytes() > 0) {
    const int quiet = input.ConsumeIntegralInRange(0, 60);
    for (int i = 0; i < quiet; ++i) replies.chunks.emplace_back();
    replies.chunks.push_back(input.ConsumeRandomLengthString(60));
  }
  SyncWithTransceiver(p);
  fuzz::CheckScreen(p, true);
  FUZZ_CHECK(p.ReplyBuffer.empty());
  FUZZ_CHECK(p.FreqDigits.size() <= 7);
  FUZZ_CHECK(p.VfoAText.size() <= 10 && p.VfoBText.size() <= 10);
  fuzz::CheckGrid(p);
  return 0;
}
