// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Waiting for a reply of the rig. A reply is known by its layout, not by the silence after it:
// a USB adapter hands characters over in bursts and a network link in packets with gaps of tens
// of milliseconds, so the characters received for it are kept until they hold a whole, valid
// reply or the wait's limit passes, however many pieces it came in.

#include <cstdint>
#include <functional>
#include <string_view>

#include "panel/panel.h"

namespace cat940 {

using ReplyCheck = std::function<bool(std::string_view received)>;

// Tells reception the length of the reply waited for, for as long as the wait lasts (however it
// ends: a failure unwinds through it to the restart point).
class AwaitedReply {
 public:
  AwaitedReply(Panel& p, int chars);
  ~AwaitedReply();
  AwaitedReply(const AwaitedReply&) = delete;
  AwaitedReply& operator=(const AwaitedReply&) = delete;

 private:
  Panel& p_;
};

// Waits until whole(ReplyBuffer) holds, looked at after every step boundary, or until until_ms
// (wall time, reception included). True when the reply is whole. The characters received stay
// in ReplyBuffer either way.
bool AwaitWholeReply(Panel& p, int chars, const ReplyCheck& whole, std::int64_t until_ms);

}  // namespace cat940
