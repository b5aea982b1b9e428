// The main loop's pass of cat940 on arbitrary received characters: each chunk of the input
// arrives at a step boundary (ReplyBuffer keeps its last 50 characters, as the link does), and
// PollStatus slices, tests and decodes whatever stands there, redrawing what changed.

#include <fuzzer/FuzzedDataProvider.h>

#include "control/main_loop.h"
#include "fuzz_support.h"
#include "screen/screen_routines.h"

using namespace cat940;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  fuzz::ScriptedReplies replies;
  fuzz::FuzzPanel panel(Program::kLive, replies);
  Panel& p = panel.p;
  // Some of the state handlers leave behind, which the decode reads.
  p.StartupPasses = input.ConsumeIntegralInRange(0, 3);
  p.MemoryModeOn = input.ConsumeBool();
  p.SkipVfoBoxUpdate = input.ConsumeBool();
  p.TunerActive = input.ConsumeBool();
  DrawFrame(p);
  while (input.remaining_bytes() > 0) replies.chunks.push_back(input.ConsumeRandomLengthString(80));
  for (std::size_t pass = 0; pass < replies.chunks.size() + 2; ++pass) {
    PollStatus(p);
    fuzz::CheckScreen(p, true);
    FUZZ_CHECK(p.FreqDigits.size() <= 7);
    FUZZ_CHECK(p.StatusField.size() <= 15);
    FUZZ_CHECK(p.FunctionCode >= 0 && p.FunctionCode <= 9);
    FUZZ_CHECK(p.ModeCode >= 0 && p.ModeCode <= 9);
  }
  for (const std::string& command : replies.sent) FUZZ_CHECK(command == "LK;HD;MS;IF;");
  fuzz::CheckGrid(p);
  return 0;
}
