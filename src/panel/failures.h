// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Failures carry their number to the one error handler. A device time-out and the fatal
// failures unwind to the restart point as LinkFailure; a line error (57) does not unwind: the
// link reports it where reception saw it and the interrupted step goes on.

namespace cat940 {

inline constexpr int kDeviceTimeout = 24;
inline constexpr int kDeviceFault = 25;
inline constexpr int kDeviceIoError = 57;
inline constexpr int kReceiveOverflow = 69;

struct LinkFailure {
  int number;
};

// The program ends: after quitting, after Esc at the error prompt, or on an unrecoverable error.
struct ProgramEnd {
  int exit_status = 0;
};

}  // namespace cat940
