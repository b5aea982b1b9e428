// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The timing of the transceiver's serial line: 4800 baud, 8 data bits, no parity, 2 stop bits,
// so one character is 11 bit times.

#include <cstdint>

namespace cat940 {

inline constexpr int kBaudRate = 4800;
inline constexpr int kBitsPerCharacter = 11;  // start bit, 8 data bits, 2 stop bits
inline constexpr std::int64_t kCharacterTimeNs =
    kBitsPerCharacter * 1'000'000'000LL / kBaudRate;  // about 2.29 ms
// The interface's answering delay: from the ";" of a query to the first character of its answer.
inline constexpr std::int64_t kAnswerDelayNs = 4'000'000;

}  // namespace cat940
