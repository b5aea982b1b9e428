// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Putting one transmission on the serial line: its characters, each only when the interface is
// ready for it, then one carriage return, back once everything has left the port.

#include <string_view>

#include "platform/clock.h"
#include "platform/serial_port.h"

namespace cat940 {

// How long a character waits for CTS and DSR.
inline constexpr int kClearToSendLimitMs = 1000;

// A port that is closed, gone, or not ready within the limit is a device time-out (LinkFailure).
void SendCommandLine(SerialPort& port, Clock& clock, std::string_view text);

}  // namespace cat940
