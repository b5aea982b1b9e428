// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory/one_reply.h"

#include <cstdint>
#include <optional>

#include "link/formats.h"
#include "panel/operations.h"
#include "screen/status_polling.h"

namespace cat940 {
namespace {

// The waiting query was asked after the panel's last change.
bool QueryCurrent(const Panel& p) { return p.rig.changes_before_query == p.rig.changes_sent; }

// The longest wait: the reply of a query asked before the change, and the reply of a query asked
// after it, each up to its limit, the second also in its window for a late reply.
constexpr int kCurrentReplyWaitMs = 3 * kStatusReplyLimitMs;

// Waits for a current reply, showing each reply taken on the way. It gives up once a query
// asked after the last change has had its limit and the window for a late reply without one.
bool AwaitCurrentReply(Panel& p) {
  const std::int64_t deadline_ms = p.clock.NowMs() + kCurrentReplyWaitMs;
  std::optional<std::int64_t> current_asked_ms;
  while (!p.rig.ReplyCurrent()) {
    DropBrokenStatusReply(p);
    DropOverdueStatusReply(p);
    const std::int64_t now = p.clock.NowMs();
    if (now >= deadline_ms) return false;
    if (current_asked_ms && now >= *current_asked_ms + 2 * kStatusReplyLimitMs) return false;
    AskForStatus(p);
    if (p.rig.query_sent_ms && QueryCurrent(p) && !current_asked_ms) {
      current_asked_ms = *p.rig.query_sent_ms;
    }
    if (AwaitStatusReply(p, deadline_ms)) {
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
