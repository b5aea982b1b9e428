// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory/one_reply.h"

#include <cstdint>
#include <optional>

#include "link/formats.h"
#include "panel/operations.h"
#include "screen/status_polling.h"

namespace cat940 {
namespace {

// The waiting query was asked after the panel's last change and after the first `after`
// queries.
bool QueryFits(const Panel& p, long long after) {
  return p.rig.changes_before_query == p.rig.changes_sent && p.rig.query_number > after;
}

// The longest wait: the reply of a query asked before, and the reply of a query asked after,
// each up to its limit, the second also in its window for a late reply.
constexpr int kCurrentReplyWaitMs = 3 * kStatusReplyLimitMs;

// Waits for a current reply to a query after the first `after` ones, showing each reply taken
// on the way. It gives up once such a query has had its limit and the window for a late reply
// without one.
bool AwaitCurrentReply(Panel& p, long long after) {
  const std::int64_t deadline_ms = p.clock.NowMs() + kCurrentReplyWaitMs;
  std::optional<std::int64_t> fitting_asked_ms;
  while (!p.rig.ReplyAskedAfter(after)) {
    DropBrokenStatusReply(p);
    DropOverdueStatusReply(p);
    const std::int64_t now = p.clock.NowMs();
    if (now >= deadline_ms) return false;
    if (fitting_asked_ms && now >= *fitting_asked_ms + 2 * kStatusReplyLimitMs) return false;
    AskForStatus(p);
    if (p.rig.query_sent_ms && QueryFits(p, after) && !fitting_asked_ms) {
      fitting_asked_ms = *p.rig.query_sent_ms;
    }
    if (AwaitStatusReply(p, deadline_ms)) {
      TakeStatusReply(p);
      ShowStatusReply(p);
    }
  }
  return true;
}

std::string AwaitedReply(Panel& p, long long after) {
  if (p.demo()) return WholeStatusReply(p.ReplyBuffer) ? p.ReplyBuffer : std::string();
  if (p.rig.ReplyAskedAfter(after)) return p.rig.reply;
  // The status display draws in colour 7 (the mode column in the colour in force); the
  // handler's dialogue gets its own colour back.
  const int colour = p.screen.Colour(), background = p.screen.Background();
  SetColour(p, 7);
  const bool current = AwaitCurrentReply(p, after);
  SetColour(p, colour, background);
  return current ? p.rig.reply : std::string();
}

}  // namespace

std::string CurrentReply(Panel& p) { return AwaitedReply(p, -1); }

std::string ReplyAskedForNow(Panel& p) { return AwaitedReply(p, p.rig.queries_sent); }

bool HoldsFrequencyAndMode(const std::string& reply) {
  const int mode = DigitAt(reply, reply::kMode);
  return DecimalValue(SliceOf(reply, kReplyFrequencySlice)) > 0 && mode >= 1 && mode <= 6;
}

}  // namespace cat940
