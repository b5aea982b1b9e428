// SPDX-License-Identifier: GPL-3.0-or-later
#include "entry/megahertz.h"

#include <algorithm>

namespace cat940 {
namespace {

// Checks a typed megahertz entry and rewrites it as a fixed-width digit field, working on the
// characters rather than on a floating-point value. Both steps split the entry at its point in the
// same way. The check has to accept an entry before it is converted, because the conversion itself
// tests nothing.
struct DecimalParts {
  std::string_view whole;     // digits before the point, leading zeros removed
  std::string_view fraction;  // digits after the point
};

DecimalParts PartsOf(std::string_view entry) {
  const std::size_t point = entry.find('.');
  std::string_view whole = entry.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : entry.substr(point + 1);
  // A whole part that is empty or all zeros gives npos, which the minimum turns into removing
  // everything.
  whole.remove_prefix(std::min(whole.find_first_not_of('0'), whole.size()));
  return {whole, fraction};
}

bool OnlyDigitsAndOnePoint(std::string_view entry) {
  return std::count(entry.begin(), entry.end(), '.') <= 1 &&
         std::all_of(entry.begin(), entry.end(),
                     [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
}

// The fraction's first n digits, padded with zeros: "5" gives "50" for n = 2.
std::string FractionDigits(std::string_view fraction, std::size_t n) {
  std::string digits(fraction.substr(0, n));
  digits.resize(n, '0');
  return digits;
}

// 0.15 <= value <= 29.99999.
bool InRange(const DecimalParts& value) {
  // Also keeps std::stoi below to one or two digits.
  if (value.whole.size() > 2) return false;
  const int whole = value.whole.empty() ? 0 : std::stoi(std::string(value.whole));
  // Equal widths make text order numeric: 0.2 compares as "20" and passes, 0.149 as "14" and
  // fails.
  if (whole == 0) return FractionDigits(value.fraction, 2) >= "15";
  if (whole < 29) return true;
  if (whole > 29) return false;
  // 29 MHz: below 29.99999 in its first five decimals, or exactly that with nothing more.
  if (FractionDigits(value.fraction, 5) < "99999") return true;
  // Here the first five decimals are 99999, so only zeros may follow: 29.999990 passes, 29.999991
  // does not.
  const std::string_view beyond = value.fraction.substr(std::min<std::size_t>(5, value.fraction.size()));
  return beyond.find_first_not_of('0') == std::string_view::npos;
}

}  // namespace

MegahertzCheck CheckMegahertz(std::string_view entry) {
  if (!OnlyDigitsAndOnePoint(entry)) return MegahertzCheck::kBadCharacters;
  if (!InRange(PartsOf(entry))) return MegahertzCheck::kOutOfRange;
  return MegahertzCheck::kAccepted;
}

std::string MegahertzToDigits(std::string_view entry) {
  const DecimalParts value = PartsOf(entry);
  std::string megahertz(value.whole.substr(value.whole.size() > 5 ? value.whole.size() - 5 : 0));
  megahertz.insert(0, 5 - megahertz.size(), '0');
  // Five, five and one digits make 11: 14.2 is joined from "00014", "20000" and "0".
  return megahertz + FractionDigits(value.fraction, 5) + "0";
}

}  // namespace cat940
