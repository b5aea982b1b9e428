// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A decimal number read from the start of a text, the way the panel reads a typed percentage
// and a shown frequency: blanks skipped at the start, an optional sign, digits with at most one
// point; reading stops at the first character that cannot continue the number, and a text
// without a number reads 0. " 14.250.00" reads 14.25, "50,80" reads 50, "abc" reads 0. The
// value is kept as its digits, so comparisons are exact.

#include <string>
#include <string_view>

namespace cat940 {

struct LeadingDecimal {
  bool negative = false;
  std::string whole;     // digits before the point, without leading zeros
  std::string fraction;  // digits after the point, without trailing zeros

  bool IsZero() const { return whole.empty() && fraction.empty(); }
  // -1, 0 or 1 as this value is below, equal to or above the other.
  int Compare(const LeadingDecimal& other) const;
  // The value in hundredths, cut towards zero (for values that have been checked to be small).
  long long Hundredths() const;
};

LeadingDecimal ReadLeadingDecimal(std::string_view text);

}  // namespace cat940
