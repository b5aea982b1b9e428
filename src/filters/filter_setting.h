// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The percentage the operator types for a filter and what it becomes: the number of shade blocks
// in each half of the picture and the transceiver's filter setting 00 to 30 (a wider passband
// gives more blocks and a lower setting).

#include <string>

#include "entry/leading_decimal.h"

namespace cat940 {

// 1 to 100, both included, fractions allowed; compared exactly, so 100.001 is refused.
bool PercentageAccepted(const LeadingDecimal& percent);

// For an accepted percentage P: floor(P / 12), 0 to 8.
int BlockCount(const LeadingDecimal& percent);
// floor(31 x (100 - P) / 100), worked on whole hundredths of a percent so that whole
// percentages come out exact.
int FilterSettingFor(const LeadingDecimal& percent);

// A half of the picture: that many shade blocks.
std::string ShadeBar(int blocks);
inline constexpr int kFullBarBlocks = 8;

}  // namespace cat940
