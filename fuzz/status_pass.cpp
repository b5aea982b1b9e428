// SPDX-License-Identifier: GPL-3.0-or-later
// The main loop's pass of cat940 on arbitrary received characters: each chunk of the input
// arrives at a step boundary (ReplyBuffer keeps its last 50 characters, as the link does), and
// PollStatus decodes what stands there only when it is a whole status reply, redrawing what
// changed: nothing of a garbled reply gets in, so every decoded field holds a value of its range.

#include <fuzzer/FuzzedDataProvider.h>

#include "control/main_loop.h"
#include "link/formats.h"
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
    FUZZ_CHECK(p.FreqDigits.empty() || (p.FreqDigits.size() == 7 &&
                                         p.FreqDigits.find_first_not_of("0123456789") ==
                                             std::string::npos));
    FUZZ_CHECK(p.StatusField.empty() || p.StatusField.size() == 15);
    FUZZ_CHECK(p.FunctionCode >= 0 && p.FunctionCode <= 2);
    FUZZ_CHECK(p.ModeCode >= 0 && p.ModeCode <= 9);  // a digit: 0 for an empty channel
    FUZZ_CHECK(p.rig.reply.empty() || WholeStatusReply(p.rig.reply));
  }
  for (const std::string& command : replies.sent) FUZZ_CHECK(command == "LK;HD;MS;IF;");
  fuzz::CheckGrid(p);
  return 0;
}
