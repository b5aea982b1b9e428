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

}  // namespace

void ShowLockOutNotice(Panel& p, LockOutNotice notice) {
  PrintIn(p, kNoticeColour, kNoticeRow, NoticeColumn(p, notice), kLockOutMessage);
}

void EraseLockOutNotice(Panel& p, LockOutNotice notice) {
  // A negative count would become a huge length in this cast.
  Print(p, kNoticeRow, NoticeColumn(p, notice), std::string(static_cast<std::size_t>(notice.blanks), ' '));
}

}  // namespace cat940
