// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory/one_reply.h"

#include "link/formats.h"
#include "panel/operations.h"
#include "screen/status_polling.h"

namespace cat940 {
namespace {

// The waiting query was asked after the panel's last change.
bool QueryCurrent(const Panel& p) { return p.rig.changes_before_query == p.rig.changes_sent; }

// Waits for a current reply, showing each reply taken on the way.
bool AwaitCurrentReply(Panel& p) {
  while (!p.rig.ReplyCurrent()) {
    const bool waited_for_current = p.rig.query_sent_ms && QueryCurrent(p);
    if (DropOverdueStatusReply(p) && waited_for_current) return false;
    AskForStatus(p);
    if (AwaitStatusReply(p, *p.rig.query_sent_ms + kStatusReplyLimitMs)) {
      TakeStatusReply(p);
      ShowStatusReply(p);
    }
  }
  return true;
}

}  // namespace

std::string CurrentReply(Panel& p) {
  if (p.demo()) return WholeStatusReply(p.ReplyBuffer) ? p.ReplyBuffer : std::string();
  if (p.rig.ReplyCurrent()) return p.rig.reply;
  // The status display draws in colour 7 (the mode column in the colour in force); the
  // handler's dialogue gets its own colour back.
  const int colour = p.screen.Colour(), background = p.screen.Background();
  SetColour(p, 7);
  const bool current = AwaitCurrentReply(p);
  SetColour(p, colour, background);
  return current ? p.rig.reply : std::string();
}

bool HoldsFrequencyAndMode(const std::string& reply) {
  const int mode = DigitAt(reply, reply::kMode);
  return DecimalValue(SliceOf(reply, kReplyFrequencySlice)) > 0 && mode >= 1 && mode <= 6;
}

}  // namespace cat940
