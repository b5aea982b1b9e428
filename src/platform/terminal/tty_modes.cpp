// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminal/tty_modes.h"

#include <unistd.h>

namespace cat940 {
namespace {

// Reads a terminal's settings, edits the copy and writes it back at once, while separate snapshots
// taken on construction keep the settings as found for Restore.
constexpr cc_t kCtrlBackslash = 034;

}  // namespace

bool ApplyPanelKeyboardModes(int fd) {
  termios modes{};
  if (tcgetattr(fd, &modes) != 0) return false;
  const cc_t disabled = _POSIX_VDISABLE;
  modes.c_cc[VINTR] = disabled;  // Ctrl-C is a key
  modes.c_cc[VSUSP] = disabled;  // so is Ctrl-Z
#ifdef VDSUSP
  modes.c_cc[VDSUSP] = disabled;
#endif
#ifdef VLNEXT
  modes.c_cc[VLNEXT] = disabled;
#endif
#ifdef VDISCARD
  modes.c_cc[VDISCARD] = disabled;
#endif
  modes.c_cc[VQUIT] = kCtrlBackslash;  // the break key
  // Without ISIG the driver would hand the break key on as a plain byte and raise no SIGQUIT.
  modes.c_lflag |= ISIG;
  // With the CR and LF translations off, Enter (CR) and Ctrl-J (LF) arrive as different bytes.
  modes.c_iflag &= ~(IXON | IXOFF | ICRNL | INLCR | IGNCR);
  return tcsetattr(fd, TCSANOW, &modes) == 0;
}

// When tcgetattr fails, as on a redirected descriptor, saved_ stays false and Restore writes
// nothing.
SavedTtyModes::SavedTtyModes(int fd) : fd_(fd) { saved_ = tcgetattr(fd, &modes_) == 0; }

void SavedTtyModes::Restore() const {
  if (saved_) tcsetattr(fd_, TCSANOW, &modes_);
}

void StandardTerminalModes::Restore() const {
  for (const SavedTtyModes& modes : found_) modes.Restore();
}

}  // namespace cat940
