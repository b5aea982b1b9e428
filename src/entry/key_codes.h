// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The scan codes of the extended keys the panel knows by name: the second character of their key
// text (IsExtendedKey, ExtendedCode).

namespace cat940::key_code {

inline constexpr int kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64, kF7 = 65,
                     kF8 = 66, kF9 = 67, kF10 = 68;
inline constexpr int kUp = 72, kLeft = 75, kRight = 77, kDown = 80;
inline constexpr int kCtrlLeft = 115, kCtrlRight = 116;
// Bound to nothing: they count where any key or any extended key does.
inline constexpr int kF11 = 133, kF12 = 134, kHome = 71, kEnd = 79, kPageUp = 73,
                     kPageDown = 81, kInsert = 82, kDelete = 83, kShiftTab = 15;

}  // namespace cat940::key_code
