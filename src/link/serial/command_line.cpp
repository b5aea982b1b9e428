// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/serial/command_line.h"

#include "panel/failures.h"
#include "platform/break_request.h"

namespace cat940 {
namespace {

void SendCharacter(SerialPort& port, Clock& clock, char ch) {
  if (!port.IsOpen()) throw LinkFailure{kDeviceTimeout};
  for (int waited_ms = 0; !port.ReadyToSend(); ++waited_ms) {
    if (waited_ms >= kClearToSendLimitMs) throw LinkFailure{kDeviceTimeout};
    ThrowIfBreakRequested();
    clock.SleepMs(1);
  }
  port.Write(ch);
}

}  // namespace

void SendCommandLine(SerialPort& port, Clock& clock, std::string_view text) {
  try {
    for (char ch : text) SendCharacter(port, clock, ch);
    SendCharacter(port, clock, '\r');
    // Back only when the characters have left: the caller's pause then starts when the
    // transceiver has the whole command, and queries cannot pile up faster than the line.
    port.Drain();
  } catch (const PortGone&) {
    throw LinkFailure{kDeviceTimeout};
  }
}

}  // namespace cat940
