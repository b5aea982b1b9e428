// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/rigctl_values.h"

#include <array>
#include <cstdlib>
#include <string>

#include "link/formats.h"

namespace cat940 {
namespace {

// Translates between the protocol's words and numbers and the panel's codes and texts. The order
// of the name tables carries meaning: a mode's code is its index plus one, a function's code is
// its index. Lookups compare names exactly, case included, and give an empty view or nothing when
// they fail. The two parsers limit the number of digits before they convert, so their sums cannot
// overflow.
constexpr std::array<std::string_view, 6> kModeNames = {"LSB", "USB", "CW", "FM", "AM", "RTTY"};
constexpr std::array<std::string_view, 3> kVfoNames = {"VFOA", "VFOB", "MEM"};

// The data modes that WSJT-X and others ask for, as the voice mode the rig uses for them.
struct DataMode {
  std::string_view name;
  int mode_code;
};
constexpr DataMode kDataModes[] = {{"PKTLSB", 1}, {"PKTUSB", 2}, {"PKTFM", 4}};

struct VfoAlias {
  std::string_view name;
  VfoChoice choice;
};
// Names such as currVFO and TX map to a choice instead of a function code, because the VFO they
// stand for changes with the panel's state.
constexpr VfoAlias kVfoAliases[] = {
    {"VFOA", VfoChoice::kA},         {"Main", VfoChoice::kA},
    {"VFOB", VfoChoice::kB},         {"Sub", VfoChoice::kB},
    {"MEM", VfoChoice::kMemory},     {"currVFO", VfoChoice::kInUse},
    {"VFO", VfoChoice::kInUse},      {"RX", VfoChoice::kInUse},
    {"TX", VfoChoice::kTransmitting},
};

bool Digit(char ch) { return ch >= '0' && ch <= '9'; }

// True for empty text as well, so callers check for emptiness themselves; ParseFrequency relies on
// this to accept "5." and ".5".
bool AllDigits(std::string_view text) {
  for (char ch : text) {
    if (!Digit(ch)) return false;
  }
  return true;
}

}  // namespace

std::string_view ModeName(int mode_code) {
  if (mode_code < 1 || mode_code > 6) return {};
  return kModeNames[static_cast<std::size_t>(mode_code - 1)];
}

std::optional<int> ModeCodeFor(std::string_view name) {
  for (std::size_t i = 0; i < kModeNames.size(); ++i) {
    if (kModeNames[i] == name) return static_cast<int>(i) + 1;
  }
  // Does not survive a round trip: PKTUSB gives 2, which ModeName turns back into "USB".
  for (const DataMode& data : kDataModes) {
    if (data.name == name) return data.mode_code;
  }
  return std::nullopt;
}

std::optional<int> ModeCodeForTag(std::string_view tag) {
  for (int code = 1; code <= static_cast<int>(kModeNames.size()); ++code) {
    if (!tag.empty() && ModeTagFor(code) == tag) return code;
  }
  return std::nullopt;
}

std::string_view VfoName(int function_code) {
  if (function_code < 0 || function_code > 2) return {};
  return kVfoNames[static_cast<std::size_t>(function_code)];
}

std::optional<VfoChoice> VfoChoiceFor(std::string_view name) {
  for (const VfoAlias& alias : kVfoAliases) {
    if (alias.name == name) return alias.choice;
  }
  return std::nullopt;
}

bool IsVfoName(std::string_view name) { return VfoChoiceFor(name).has_value(); }

std::optional<long long> ParseInteger(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // The limit counts digits after the sign, leading zeros included, so "0000000001" is refused. A
  // second sign fails as a non-digit.
  if (text.empty() || text.size() > 9 || !AllDigits(text)) return std::nullopt;
  long long value = 0;
  for (char ch : text) value = value * 10 + (ch - '0');
  return negative ? -value : value;
}

std::optional<Hertz> ParseFrequency(std::string_view text) {
  // Only a plus is dropped; a minus stays in the text and fails the digit check below, so negative
  // frequencies are refused.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  // Mantissa and exponent.
  int exponent = 0;
  if (const std::size_t e = text.find_first_of("eE"); e != std::string_view::npos) {
    const std::optional<long long> value = ParseInteger(text.substr(e + 1));
    // The bound also limits the loops below to 30 steps, and so the zeros they can add.
    if (!value || *value < -30 || *value > 30) return std::nullopt;
    exponent = static_cast<int>(*value);
    text = text.substr(0, e);
  }
  const std::size_t point = text.find('.');
  std::string whole(text.substr(0, point));
  std::string fraction(point == std::string_view::npos ? std::string_view{} : text.substr(point + 1));
  if ((whole.empty() && fraction.empty()) || !AllDigits(whole) || !AllDigits(fraction)) {
    return std::nullopt;
  }
  // The exponent moves the decimal point.
  for (; exponent > 0; --exponent) {
    // For "1.425e7", three steps move 425 over to give "1425", and the other four append zeros:
    // "14250000".
    whole += fraction.empty() ? '0' : fraction.front();
    if (!fraction.empty()) fraction.erase(0, 1);
  }
  for (; exponent < 0; ++exponent) {
    // For "125e-1" the 5 moves over, leaving 12 whole hertz and a fraction. The whole part may run
    // empty, which then counts as 0.
    fraction.insert(0, 1, whole.empty() ? '0' : whole.back());
    if (!whole.empty()) whole.pop_back();
  }
  while (whole.size() > 1 && whole.front() == '0') whole.erase(0, 1);

  Hertz hz;
  // A fraction of zeros alone does not count, so "14250000.000000" is a whole number of hertz.
  hz.fraction = fraction.find_first_not_of('0') != std::string::npos;
  // Leading zeros are gone by now, so the length alone shows whether the value exceeds nine
  // digits.
  if (whole.size() > 9) {
    hz.too_large = true;
    return hz;
  }
  for (char ch : whole) hz.whole = hz.whole * 10 + (ch - '0');
  return hz;
}

long long OffsetHertz(std::string_view offset_text) {
  long long value = 0;
  for (char ch : offset_text) {
    // Skipping the point turns kilohertz with three decimals into hertz: " 0.125" is read as 0125,
    // which is 125.
    if (Digit(ch)) value = value * 10 + (ch - '0');
  }
  return offset_text.find('-') != std::string_view::npos ? -value : value;
}

std::string OffsetTextFor(long long hz) {
  constexpr int kOffsetDigitsWidth = 4;
  // Rounds toward zero to a multiple of 10: -125 gives 120, written "-0.120".
  const long long stepped = std::llabs(hz) / 10 * 10;
  const std::string digits = ZeroPadded(stepped, kOffsetDigitsWidth);
  // The first of the four digits is the kilohertz, so the layout holds only below 10000 Hz. The
  // sign follows the rounded value: -5 gives " 0.000", not a negative zero.
  return std::string(hz < 0 && stepped != 0 ? "-" : " ") + digits[0] + "." + digits.substr(1);
}

}  // namespace cat940
