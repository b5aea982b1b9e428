// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lock-out message as the lock and send/receive keys write it themselves: where the status
// display writes it in cat940, a little further right in the demo (whose status display leaves
// it alone), each key erasing it with blanks of its own count.

#include "panel/panel.h"

namespace cat940 {

struct LockOutNotice {
  int demo_column;  // cat940: the status display's column 15
  int blanks;       // how many blanks erase it
};

inline constexpr LockOutNotice kLockKeyNotice{20, 49};
inline constexpr LockOutNotice kTransmitKeyNotice{18, 47};

// The message in colour 13, then colour 7.
void ShowLockOutNotice(Panel& p, LockOutNotice notice);
// The blanks, in the colour in force.
void EraseLockOutNotice(Panel& p, LockOutNotice notice);

}  // namespace cat940
