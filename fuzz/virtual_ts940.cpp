// SPDX-License-Identifier: GPL-3.0-or-later
// The virtual TS-940S's command reader on arbitrary bytes from the computer (and from its front
// panel), with time passing for its scans: every answer is a refusal or one of the layouts the
// transceiver sends, and the rig's state stays within what the transceiver can be in.

#include <fuzzer/FuzzedDataProvider.h>

#include <string>

#include "fuzz_support.h"
#include "virtual_ts940/command_table.h"
#include "virtual_ts940/virtual_ts940.h"

using namespace cat940;

namespace {

bool ValidFrequency(long long hz) { return hz >= kLowestFreqHz && hz <= kHighestFreqHz; }

void CheckState(const RigState& s) {
  FUZZ_CHECK(ValidFrequency(s.vfo_a.freq_hz) && ValidFrequency(s.vfo_b.freq_hz));
  FUZZ_CHECK(s.vfo_a.mode >= 1 && s.vfo_a.mode <= 6 && s.vfo_b.mode >= 1 && s.vfo_b.mode <= 6);
  FUZZ_CHECK(s.bank >= 1 && s.bank <= kBanks && s.channel >= 0 && s.channel < kChannelsPerBank);
  FUZZ_CHECK(s.offset_hz >= -kOffsetLimitHz && s.offset_hz <= kOffsetLimitHz);
  for (const auto& bank : s.memories) {
    for (const Channel& c : bank) {
      // An empty channel (frequency 0) takes a mode when one is set in it.
      FUZZ_CHECK(c.freq_hz == 0 || ValidFrequency(c.freq_hz));
      FUZZ_CHECK(c.mode >= 0 && c.mode <= 6);
    }
  }
  for (const auto& setting : {s.vbt, s.slope_low, s.slope_high}) {
    FUZZ_CHECK(!setting || (*setting >= 0 && *setting <= kHighestFilterSetting));
  }
  FUZZ_CHECK(!(s.memory_scan && s.program_scan));
}

// Answers come whole: each ends with ";" and is a refusal or starts with a command's name.
void CheckAnswers(const std::string& output) {
  std::size_t start = 0;
  while (start < output.size()) {
    const std::size_t end = output.find(';', start);
    FUZZ_CHECK(end != std::string::npos);
    const std::string answer = output.substr(start, end - start + 1);
    bool known = answer == kRefusal;
    for (const CommandShape& shape : CommandTable()) {
      known = known || answer.compare(0, 2, shape.name) == 0;
    }
    FUZZ_CHECK(known);
    FUZZ_CHECK(answer.size() <= 39);  // the information record is the longest
    start = end + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  VirtualTs940 rig;
  std::int64_t now = 0;
  while (input.remaining_bytes() > 0) {
    const std::uint8_t what = input.ConsumeIntegral<std::uint8_t>();
    const std::string bytes = input.ConsumeRandomLengthString(64);
    if (what < 200) {
      rig.Feed(bytes);
      CheckAnswers(rig.TakeOutput());
    } else if (what < 230) {
      CheckAnswers(rig.FrontPanel(bytes));
    } else if (what < 250) {
      now += static_cast<unsigned char>(bytes.empty() ? 0 : bytes[0]) * 37;
      rig.AdvanceTo(now);
    } else if (what == 250) {
      rig.SwitchOff();
      rig.Feed(bytes);
      FUZZ_CHECK(!rig.HasOutput());
      rig.SwitchOn();
    }
    CheckState(rig.state());
  }
  FUZZ_CHECK(rig.commands_refused() <= rig.commands_read());
  return 0;
}
