// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The notices of a line in trouble, in rows 14 to 16, with the device's path:
// - while the serial link reports that the device keeps sending without a pause
//   (RigPicture::streaming), that what is on the line does not behave like the transceiver's
//   interface;
// - while the main loop reports that the rig has not answered for seconds (RigPicture::silent),
//   what to check.
// The panel keeps running meanwhile; a notice goes once the line behaves again.

#include <string>
#include <vector>

#include "panel/panel.h"

namespace cat940 {

// Between two passes of the main loop: shows the notice the line calls for, or takes it away.
void KeepLineNoticeCurrent(Panel& p);
// Before a key's handler runs: the rows are the handler's; the next pass shows the notice again
// if the line still calls for it.
void PutAwayLineNotice(Panel& p);

// The notices' lines as shown for a device path (a long path is cut at its start).
struct NoticeLine {
  int row;
  std::string text;
};
std::vector<NoticeLine> LineNoticeFor(const std::string& device);
std::vector<NoticeLine> SilentRigNoticeFor(const std::string& device);

}  // namespace cat940
