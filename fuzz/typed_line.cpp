// SPDX-License-Identifier: GPL-3.0-or-later
// What the operator types: the entry made of a typed line, the megahertz check and conversion,
// and the decimal read from the start of a text, on arbitrary text. Every accepted frequency
// gives 11 digits that agree with a computation of their own here, and every entry the check
// accepts lies within 0.15 to 29.99999 MHz by that computation too.

#include <fuzzer/FuzzedDataProvider.h>

#include <string>

#include "entry/leading_decimal.h"
#include "entry/line_input.h"
#include "entry/megahertz.h"
#include "fuzz_support.h"

using namespace cat940;

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The entry's value in units of 10 Hz, cut, computed digit by digit; -1 when the text is not
// digits with at most one point, or the value is too large to matter (over 99 MHz).
long long TensOfHertz(const std::string& entry) {
  long long whole = 0;
  std::string fraction;
  bool point = false, too_large = false;
  for (char c : entry) {
    if (c == '.') {
      if (point) return -1;
      point = true;
    } else if (!IsDigit(c)) {
      return -1;
    } else if (point) {
      fraction += c;
    } else {
      whole = whole * 10 + (c - '0');
      if (whole > 99) {
        too_large = true;  // out of range in any case
        whole = 99;
      }
    }
  }
  if (too_large) return -2;
  fraction.resize(5, '0');
  return whole * 100000 + std::stoll(fraction.substr(0, 5));
}

// Exactly in range: 0.15 <= value <= 29.99999, whatever digits follow the fifth decimal.
bool InRange(const std::string& entry, long long tens) {
  if (tens < 15000 || tens > 2999999) return false;
  if (tens < 2999999) return true;
  const std::size_t point = entry.find('.');
  const std::string beyond = entry.substr(point + 1 + 5 <= entry.size() ? point + 1 + 5 : entry.size());
  return beyond.find_first_not_of('0') == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string typed = input.ConsumeRandomLengthString(300);
  const std::string entry = EntryFromTypedLine(typed);
  FUZZ_CHECK(entry.find(',') == std::string::npos);
  FUZZ_CHECK(entry.empty() || entry[0] != ' ');
  FUZZ_CHECK(typed.find(entry) != std::string::npos);

  const long long tens = TensOfHertz(entry);
  const MegahertzCheck check = CheckMegahertz(entry);
  FUZZ_CHECK((check == MegahertzCheck::kBadCharacters) == (tens == -1));
  if (check == MegahertzCheck::kAccepted) {
    FUZZ_CHECK(InRange(entry, tens));
    const std::string field = MegahertzToDigits(entry);
    FUZZ_CHECK(field.size() == 11);
    for (char c : field) FUZZ_CHECK(IsDigit(c));
    FUZZ_CHECK(std::stoll(field) == tens * 10);
  } else if (check == MegahertzCheck::kOutOfRange) {
    FUZZ_CHECK(tens == -2 || !InRange(entry, tens));
  }

  // The leading decimal: its parts are digits, and it compares consistently with itself and
  // with a second text.
  const LeadingDecimal a = ReadLeadingDecimal(typed);
  const LeadingDecimal b = ReadLeadingDecimal(input.ConsumeRemainingBytesAsString());
  for (char c : a.whole + a.fraction) FUZZ_CHECK(IsDigit(c));
  FUZZ_CHECK(a.whole.empty() || a.whole[0] != '0');
  FUZZ_CHECK(a.fraction.empty() || a.fraction.back() != '0');
  FUZZ_CHECK(a.Compare(a) == 0);
  FUZZ_CHECK(a.Compare(b) == -b.Compare(a));
  if (a.IsZero()) FUZZ_CHECK(a.Hundredths() == 0);
  if (a.whole.size() <= 6) {
    const long long whole = a.whole.empty() ? 0 : std::stoll(a.whole);
    std::string cents = a.fraction.substr(0, 2);
    cents.resize(2, '0');
    const long long expected = whole * 100 + std::stoll(cents);
    FUZZ_CHECK(a.Hundredths() == (a.negative ? -expected : expected));
  }
  return 0;
}
