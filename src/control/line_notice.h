#pragma once
// The notice of a line that never falls silent: while the serial link reports that the device
// keeps sending without a pause (Panel::line_streaming), rows 14 to 16 say, with the device's
// path, that what is on the line does not behave like the transceiver's interface. The panel
// keeps running meanwhile; the notice goes once the line falls silent again.

#include <string>
#include <vector>

#include "panel/panel.h"

namespace cat940 {

// Between two passes of the main loop: shows the notice, or takes it away, as the line is.
void KeepLineNoticeCurrent(Panel& p);
// Before a key's handler runs: the rows are the handler's; the next pass shows the notice again
// if the line still streams.
void PutAwayLineNotice(Panel& p);

// The notice's lines as shown for a device path (a long path is cut at its start).
struct NoticeLine {
  int row;
  std::string text;
};
std::vector<NoticeLine> LineNoticeFor(const std::string& device);

}  // namespace cat940
