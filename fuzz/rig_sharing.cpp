// SPDX-License-Identifier: GPL-3.0-or-later
// The rig sharing's rigctld protocol on arbitrary client lines: each line is split into its
// commands (ParseLine) and each is carried out against a live panel, as the server does.
// Every answer ends its line, and everything the panel sends for a set is a command the
// transceiver knows.

#include <fuzzer/FuzzedDataProvider.h>

#include <string>

#include "fuzz_support.h"
#include "panel/failures.h"
#include "screen/screen_routines.h"
#include "sharing/rig_command_executor.h"
#include "sharing/rigctl_command.h"
#include "sharing/rigctl_values.h"
#include "virtual_ts940/command_table.h"

using namespace cat940;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  fuzz::ScriptedReplies replies;
  fuzz::FuzzPanel panel(Program::kLive, replies);
  Panel& p = panel.p;
  // The decoded status the gets answer from, and the state the sets' guards read.
  p.FreqDigits = input.ConsumeBytesAsString(7);
  p.FunctionCode = input.ConsumeIntegralInRange(0, 9);
  p.ModeCode = input.ConsumeIntegralInRange(0, 9);
  p.OffsetText = input.ConsumeBytesAsString(6);
  p.MemoryModeOn = input.ConsumeBool();
  p.TransmitOn = input.ConsumeBool();
  p.LockOn = input.ConsumeBool();
  p.MemScanOn = input.ConsumeBool();
  p.ProgScanOn = input.ConsumeBool();
  p.RitOn = input.ConsumeBool();
  p.XitOn = input.ConsumeBool();
  p.SplitOn = input.ConsumeBool();
  // What the panel knows of both VFOs, for the commands that name the other one.
  p.VfoAText = input.ConsumeBytesAsString(10);
  p.VfoAModeTag = input.ConsumeBytesAsString(3);
  p.VfoBText = input.ConsumeBytesAsString(10);
  p.VfoBModeTag = input.ConsumeBytesAsString(3);
  DrawFrame(p);
  while (input.remaining_bytes() > 0) {
    const std::string line = input.ConsumeRandomLengthString(120);
    (void)ParseFrequency(line);
    (void)ParseInteger(line);
    (void)OffsetHertz(p.OffsetText);
    for (const CommandLine& parsed : ParseLine(line)) {
      FUZZ_CHECK((parsed.kind == CommandLine::Kind::kCommand) == (parsed.spec != nullptr));
      if (parsed.kind != CommandLine::Kind::kCommand) continue;
      const std::size_t sent_before = replies.sent.size();
      const Execution done = Execute(p, parsed);
      FUZZ_CHECK(done.answer.empty() || done.answer.back() == '\n');
      for (std::size_t i = sent_before; i < replies.sent.size(); ++i)
        FUZZ_CHECK(IsKnownTransmission(replies.sent[i]));
      FUZZ_CHECK(done.sent_to_rig == (replies.sent.size() > sent_before));
      fuzz::CheckScreen(p, true);
    }
  }
  fuzz::CheckGrid(p);
  return 0;
}
