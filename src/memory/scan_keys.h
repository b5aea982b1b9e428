// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a running scan does to the other keys in cat940: while the memory scan runs only F7 and
// F8 reach their handlers among the extended keys, while the program scan runs only F6 and F8.
// Keys of one character are not held back; their handlers refuse them where they must. The
// demo's handlers refuse keys themselves, so nothing is held back there.

#include "panel/panel.h"

namespace cat940 {

// code is the scan code of an extended key (entry/key_codes.h); a negative code, a key of one
// character, is never held back.
bool ScanHoldsBackExtendedKey(const Panel& p, int code);

}  // namespace cat940
