// SPDX-License-Identifier: GPL-3.0-or-later
#include "virtual_ts940/console_number.h"

namespace cat940 {

std::optional<int> ConsoleNumber(std::string_view digits, int least, int most) {
  // Five digits reach at most 99999, so the sum below cannot overflow; leading zeros count as
  // digits, so "000016" is refused although "00016" gives 16.
  if (digits.empty() || digits.size() > 5) return std::nullopt;
  int value = 0;
  for (char ch : digits) {
    if (ch < '0' || ch > '9') return std::nullopt;
    value = value * 10 + (ch - '0');
  }
  if (value < least || value > most) return std::nullopt;
  return value;
}

}  // namespace cat940
