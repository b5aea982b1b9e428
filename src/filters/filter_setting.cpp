// SPDX-License-Identifier: GPL-3.0-or-later
#include "filters/filter_setting.h"

#include "screen/layout.h"

namespace cat940 {
namespace {

const LeadingDecimal kLowest{false, "1", ""};
const LeadingDecimal kHighest{false, "100", ""};
constexpr long long kWholeRange = 100 * 100;  // 100 %, in hundredths
constexpr long long kSettingSteps = 31;        // the settings 00 to 30
constexpr long long kPercentPerBlock = 12;

}  // namespace

bool PercentageAccepted(const LeadingDecimal& percent) {
  return percent.Compare(kLowest) >= 0 && percent.Compare(kHighest) <= 0;
}

// Cutting P to hundredths cannot cross a multiple of 12, so the count stays exact.
int BlockCount(const LeadingDecimal& percent) {
  return static_cast<int>(percent.Hundredths() / (kPercentPerBlock * 100));
}

int FilterSettingFor(const LeadingDecimal& percent) {
  return static_cast<int>(kSettingSteps * (kWholeRange - percent.Hundredths()) / kWholeRange);
}

std::string ShadeBar(int blocks) { return std::string(static_cast<std::size_t>(blocks), cp437::kShade); }

}  // namespace cat940
