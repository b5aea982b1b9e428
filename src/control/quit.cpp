// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/quit.h"

#include "link/formats.h"
#include "panel/failures.h"
#include "panel/operations.h"
#include "panel/transceiver.h"

namespace cat940 {

// The demo stays while its memory function or a scan runs.
bool QuitRefused(const Panel& p) {
  return p.demo() && (p.MemoryModeOn || p.MemScanOn || p.ProgScanOn);
}

void Quit(Panel& p) {
  if (QuitRefused(p)) return;
  PrintIn(p, 15, 23, 35, "QUIT");
  if (!p.demo()) {
    Send(p, kControlsNormalCommand);
    p.transceiver.Close();
  }
  ClearScreen(p);
  throw ProgramEnd{0};
}

}  // namespace cat940
