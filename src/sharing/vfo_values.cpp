// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/vfo_values.h"

#include <string>

#include "link/formats.h"
#include "sharing/rigctl_values.h"

namespace cat940 {
namespace {

// Resolves a VFO name to a function code, then reads that function's frequency or mode from the
// panel. The function in use comes from the decoded status fields, the other VFO from the VFO box;
// the panel is only read, and unknown values come back as nothing.
constexpr int kMemoryFunction = 2;

// The tens of hertz a VFO box line shows (" 14.200.00"), or nothing when it shows none.
std::optional<long long> TensShown(const std::string& text) {
  // Dropping blanks and dots turns " 14.200.00" into "1420000", which FunctionHertz multiplies by
  // 10 to get 14200000 Hz.
  std::string digits;
  for (char ch : text) {
    if (ch >= '0' && ch <= '9') digits += ch;
  }
  if (digits.empty()) return std::nullopt;
  return DecimalValue(digits);
}

}  // namespace

std::optional<int> FunctionNamed(const Panel& p, const std::string& name) {
  const std::optional<VfoChoice> choice = VfoChoiceFor(name);
  if (!choice) return std::nullopt;
  switch (*choice) {
    case VfoChoice::kA:
      return 0;
    case VfoChoice::kB:
      return 1;
    case VfoChoice::kMemory:
      return kMemoryFunction;
    case VfoChoice::kInUse:
      return p.FunctionCode;
    case VfoChoice::kTransmitting:
      return TransmittingFunction(p);
  }
  return std::nullopt;
}

std::optional<int> TargetFunction(const Panel& p, const CommandLine& line) {
  if (!line.vfo) return p.FunctionCode;
  return FunctionNamed(p, *line.vfo);
}

int OtherVfo(const Panel& p) { return p.FunctionCode == 1 ? 0 : 1; }

// Split in the memory function (2) gives 1, because OtherVfo answers 0 only when B is in use.
int TransmittingFunction(const Panel& p) { return p.SplitOn ? OtherVfo(p) : p.FunctionCode; }

std::optional<long long> FunctionHertz(const Panel& p, int function_code) {
  if (function_code == p.FunctionCode) {
    if (p.FreqDigits.empty()) return std::nullopt;
    return DecimalValue(p.FreqDigits) * 10;
  }
  if (function_code == kMemoryFunction) return std::nullopt;  // no channel is in use
  const std::optional<long long> tens = TensShown(function_code == 0 ? p.VfoAText : p.VfoBText);
  if (!tens) return std::nullopt;
  return *tens * 10;
}

std::optional<int> FunctionModeCode(const Panel& p, int function_code) {
  if (function_code == p.FunctionCode) {
    // A code without a protocol name counts as unknown, so a returned code can always be named
    // with ModeName.
    if (ModeName(p.ModeCode).empty()) return std::nullopt;
    return p.ModeCode;
  }
  if (function_code == kMemoryFunction) return std::nullopt;
  return ModeCodeForTag(function_code == 0 ? p.VfoAModeTag : p.VfoBModeTag);
}

}  // namespace cat940
