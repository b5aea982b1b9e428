// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/chosen_vfo.h"

#include <string>

#include "link/formats.h"
#include "sharing/rigctl_values.h"
#include "sharing/vfo_values.h"

namespace cat940 {
namespace {

constexpr int kFreqDigitsWidth = kFreqDigitsSlice.length();

}  // namespace

// The order of the tests matters: the kind is settled before spec is dereferenced, and
// completeness before the first argument is read.
bool ChoosesVfo(const CommandLine& line) {
  return line.kind == CommandLine::Kind::kCommand && line.spec->command == RigCommand::kSetVfo &&
         line.arguments_complete() && IsVfoName(line.arguments[0]);
}

// Works on a copy, so the panel's own state stays as it is while a choice is only held.
Panel PanelOnChosenVfo(const Panel& known, int vfo) {
  Panel view = known;
  const int in_use = known.FunctionCode;
  // From the memory function (2) neither box line is replaced.
  if (in_use == 0 || in_use == 1) {
    // The VFO the rig is on becomes the other one: its box line as it stands now.
    const std::optional<long long> hz = FunctionHertz(known, in_use);
    (in_use == 0 ? view.VfoAText : view.VfoBText) = hz ? ZeroPadded(*hz / 10, kFreqDigitsWidth) : "";
    (in_use == 0 ? view.VfoAModeTag : view.VfoBModeTag) = std::string(ModeTagFor(known.ModeCode));
  }
  const std::optional<long long> hz = FunctionHertz(known, vfo);
  const std::optional<int> mode = FunctionModeCode(known, vfo);
  view.FunctionCode = vfo;
  view.MemoryModeOn = false;
  // Units are tens of hertz: 7100000 Hz becomes 710000, zero-padded on the left. An unknown
  // frequency leaves the digits empty, an unknown mode gives 0, outside codes 1 to 6.
  view.FreqDigits = hz ? ZeroPadded(*hz / 10, kFreqDigitsWidth) : "";
  view.ModeCode = mode.value_or(0);
  return view;
}

CommandLine ChosenVfoSet(int vfo) {
  return ParseCommandLine(std::string("V ") + std::string(VfoName(vfo)));
}

}  // namespace cat940
