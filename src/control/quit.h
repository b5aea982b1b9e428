// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The quit key: "QUIT" in the legend, a transmission the panel keyed released, the controls given
// back (cat940), the screen cleared, the program ended. And the release itself, which every way
// out of the program makes, and its repetition when the rig answers again still transmitting.

#include "panel/panel.h"

namespace cat940 {

bool QuitRefused(const Panel& p);
void Quit(Panel& p);

// On the way out: a transmission keyed over the interface and not released since
// (RigPicture::keyed_by_panel) is switched back to receive ("RX;") before the port is closed, a
// port the error prompt has closed being opened again for it; and the panel says so among its
// closing messages. A break asked for does not stop the command; a dead line does, after the
// link's own limit (1 second without CTS), and the panel then says that the rig may still be
// transmitting. The release counts once a status reply asked after it shows the rig receiving;
// without one (a silent rig) the panel says that the rig may still be transmitting. Nothing is
// done, or said, for a rig the panel did not key. A way out that may have cut a command off on
// the line (a failure, a break in the middle of a step) says so with cut: the rig may hold the
// command's start and take a first "RX;" as its end.
enum class CommandCut { kNo, kMaybe };
void LeaveRigReceiving(Panel& p, CommandCut cut = CommandCut::kNo);

// A release that went into a line nobody answered (RigPicture::release_again_due): "RX;" again,
// now that the rig answers transmitting, and row 16 says so. The main loop's poll calls it.
void ReleaseAgainIfDue(Panel& p);

}  // namespace cat940
