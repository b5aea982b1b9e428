// SPDX-License-Identifier: GPL-3.0-or-later
#include "entry/leading_decimal.h"

#include <algorithm>

namespace cat940 {
namespace {

// Turns the start of a text into sign, whole digits and fraction digits, and compares or scales
// such values without floating point. Reading strips needless zeros and the sign of zero; the
// comparison relies on this, since it judges whole parts by length first.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Compares two values without sign.
int CompareMagnitude(const LeadingDecimal& a, const LeadingDecimal& b) {
  if (a.whole.size() != b.whole.size()) return a.whole.size() < b.whole.size() ? -1 : 1;
  if (a.whole != b.whole) return a.whole < b.whole ? -1 : 1;
  const std::size_t n = std::max(a.fraction.size(), b.fraction.size());
  std::string fa = a.fraction, fb = b.fraction;
  // Padding lines up the decimal places: .5 against .25 becomes "50" against "25", so text order
  // is numeric order.
  fa.resize(n, '0');
  fb.resize(n, '0');
  if (fa == fb) return 0;
  return fa < fb ? -1 : 1;
}

}  // namespace

LeadingDecimal ReadLeadingDecimal(std::string_view text) {
  LeadingDecimal value;
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return value;
  if (text[i] == '-' || text[i] == '+') value.negative = text[i++] == '-';
  while (i < text.size() && IsDigit(text[i])) value.whole += text[i++];
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) value.fraction += text[i++];
  }
  // With zeros only, the search gives npos and the erase empties the whole part; for the fraction,
  // npos + 1 wraps to 0 with the same result.
  value.whole.erase(0, value.whole.find_first_not_of('0'));
  value.fraction.erase(value.fraction.find_last_not_of('0') + 1);
  if (value.IsZero()) value.negative = false;
  return value;
}

int LeadingDecimal::Compare(const LeadingDecimal& other) const {
  if (negative != other.negative) return negative ? -1 : 1;
  const int magnitude = CompareMagnitude(*this, other);
  return negative ? -magnitude : magnitude;
}

// Digits past the second are dropped before the sign is applied, so -14.259 gives -1425.
long long LeadingDecimal::Hundredths() const {
  long long hundredths = 0;
  for (char c : whole) hundredths = hundredths * 10 + (c - '0');
  std::string cents = fraction.substr(0, 2);
  cents.resize(2, '0');
  hundredths = hundredths * 100 + (cents[0] - '0') * 10 + (cents[1] - '0');
  return negative ? -hundredths : hundredths;
}

}  // namespace cat940
