// SPDX-License-Identifier: GPL-3.0-or-later
#include "tuning/lock_out_notice.h"

#include <string>

#include "panel/operations.h"
#include "screen/status_indicators.h"

namespace cat940 {
namespace {

// Writes and erases the lock-out message on one row. Both paths take their column from
// NoticeColumn, so the same notice must be passed to each for the blanks to start where the text
// did.
constexpr int kNoticeRow = 15, kLiveColumn = 15, kNoticeColour = 13;

int NoticeColumn(const Panel& p, LockOutNotice notice) {
  return p.demo() ? notice.demo_column : kLiveColumn;
}

// Rows 14 to 16 tell of the line meanwhile (a client's set, the release of a client gone, can
// come then); once they are taken away, the status display puts back the message from the rig's
// next reply.
bool RowsTaken(const Panel& p) { return p.line_notice_shown != LineNotice::kNone; }

}  // namespace

void ShowLockOutNotice(Panel& p, LockOutNotice notice) {
  if (RowsTaken(p)) return SetColour(p, 7);
  PrintIn(p, kNoticeColour, kNoticeRow, NoticeColumn(p, notice), kLockOutMessage);
}

void EraseLockOutNotice(Panel& p, LockOutNotice notice) {
  if (RowsTaken(p)) return;
  Print(p, kNoticeRow, NoticeColumn(p, notice), std::string(static_cast<std::size_t>(notice.blanks), ' '));
}

}  // namespace cat940
