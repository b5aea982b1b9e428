#pragma once
// The values of the rigctld protocol as the TS-940S has them: the mode and VFO names, and the
// reading of the numbers clients send.

#include <optional>
#include <string_view>

namespace cat940 {

// The protocol's name of a transceiver mode code 1-6 (FSK is RTTY), or empty.
std::string_view ModeName(int mode_code);
// The mode code of a protocol mode name, or nothing for a mode the TS-940S does not have.
std::optional<int> ModeCodeFor(std::string_view name);

// The protocol's name of a function code: VFOA, VFOB, MEM; empty for any other code.
std::string_view VfoName(int function_code);
std::optional<int> FunctionCodeFor(std::string_view name);

// A whole number, optionally signed, of at most 9 digits.
std::optional<long long> ParseInteger(std::string_view text);

// A frequency in hertz as clients write it: "14250000", "14250000.000000", "1.425e7".
struct Hertz {
  long long whole = 0;        // the whole hertz
  bool fraction = false;      // and a part of a hertz beyond them
  bool too_large = false;     // more than 999 999 999 Hz
};
std::optional<Hertz> ParseFrequency(std::string_view text);

// The RIT/XIT offset in hertz from the panel's OffsetText (" 0.125", "-0.020"; empty is 0).
long long OffsetHertz(std::string_view offset_text);

}  // namespace cat940
