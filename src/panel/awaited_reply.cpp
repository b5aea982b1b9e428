// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/awaited_reply.h"

#include <algorithm>

#include "panel/operations.h"

namespace cat940 {

// The expected length stands in the rig picture only while a wait runs; the destructor sets it
// back to 0 even when an exception unwinds.
AwaitedReply::AwaitedReply(Panel& p, int chars) : p_(p) { p_.rig.awaited_reply_chars = chars; }

AwaitedReply::~AwaitedReply() { p_.rig.awaited_reply_chars = 0; }

bool AwaitWholeReply(Panel& p, int chars, const ReplyCheck& whole, std::int64_t until_ms) {
  const AwaitedReply awaited(p, chars);
  StepBoundary(p);  // characters waiting now count at once
  const auto done = [&p, &whole] { return whole(p.ReplyBuffer); };
  const std::int64_t left_ms = std::max<std::int64_t>(0, until_ms - p.clock.NowMs());
  // The pause leaves some reception time uncounted, so the clock is checked too; the last done()
  // tells a whole reply from a passed deadline.
  return BusyWaitUntil(p, static_cast<int>(left_ms / kBusyWaitCountMs),
                       [&p, &done, until_ms] { return done() || p.clock.NowMs() >= until_ms; }) &&
         done();
}

}  // namespace cat940
