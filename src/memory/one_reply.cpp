// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory/one_reply.h"

#include "link/formats.h"

namespace cat940 {

std::string_view OneReply(const Panel& p) {
  if (p.demo()) return WholeStatusReply(p.ReplyBuffer) ? std::string_view(p.ReplyBuffer) : "";
  const std::string_view held = p.rig.reply;
  const bool still_shown = SliceOf(held, kFreqDigitsSlice) == p.FreqDigits &&
                           DigitAt(held, reply::kMode) == p.ModeCode;
  return WholeStatusReply(held) && still_shown ? held : "";
}

}  // namespace cat940
