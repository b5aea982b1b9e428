// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The operator's menus number the modes 1 LSB, 2 USB, 3 CW, 4 AM, 5 FM, 6 FSK; the
// transceiver's codes have FM as 4 and AM as 5. The two numberings differ only there.

namespace cat940 {

constexpr int ModeCodeForMenuDigit(int digit) {
  if (digit == 4) return 5;
  if (digit == 5) return 4;
  return digit;
}

}  // namespace cat940
