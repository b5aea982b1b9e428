// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/status_polling.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "link/formats.h"
#include "panel/awaited_reply.h"
#include "panel/operations.h"
#include "screen/status_display.h"

namespace cat940 {
namespace {

bool WholeReply(std::string_view received) { return WholeStatusReply(received); }

// The rig's reply has ended (its last five characters, four blanks and the semicolon, are in)
// but it is not whole: damaged on the line. Nothing more of it will come.
constexpr std::string_view kReplyEnd = "    ;";
bool EndedBroken(std::string_view received) {
  return received.size() == static_cast<std::size_t>(kStatusReplyLength) &&
         received.ends_with(kReplyEnd) && !WholeStatusReply(received);
}
bool Ended(std::string_view received) { return WholeReply(received) || EndedBroken(received); }

// The VFO box shows the VFO in use on row 5 in VFO operation; the reply tells which VFO its
// frequency is of, which the panel's FunctionCode follows only once its status field is decoded.
bool EchoFits(const Panel& p) {
  return p.StartupPasses == 3 && !p.SkipVfoBoxUpdate && !p.MemoryModeOn && !p.MemScanOn &&
         (p.FunctionCode == 0 || p.FunctionCode == 1) &&
         DigitAt(p.ReplyBuffer, reply::kFunction) == p.FunctionCode;
}

// The frequency with the mode tag of the same reply (ModeTag is still the last decoded one's in a
// pass that takes a changed frequency, which may be the other VFO's); a mode outside 1 to 6
// leaves the tag as it is.
void Echo(Panel& p) {
  const std::string_view reply_tag = ModeTagFor(DigitAt(p.ReplyBuffer, reply::kMode));
  const std::string tag = reply_tag.empty() ? p.ModeTag : std::string(reply_tag);
  PrintEndingAt(p, kFrequencyFieldRow, kVfoBoxTextEndColumn, p.FreqText);
  Print(p, kFrequencyFieldRow, kVfoBoxModeTagColumn, tag);
  (p.FunctionCode == 0 ? p.VfoAText : p.VfoBText) = p.FreqText;
  (p.FunctionCode == 0 ? p.VfoAModeTag : p.VfoBModeTag) = tag;
}

// After changes that the panel or a client drew at once, the first current reply is drawn
// whole, field by field, changed or not: a value the rig never took (a set while it was silent)
// must not stay on the screen.
void NoteRedrawDue(Panel& p) {
  if (!p.rig.ReplyCurrent() || p.rig.reply_after_changes <= p.rig.drawn_after_changes) return;
  p.rig.drawn_after_changes = p.rig.reply_after_changes;
  p.rig.redraw_pending = true;
}

// The frequency as it stands, drawn again.
void RedrawFrequency(Panel& p) {
  FormatFrequency(p);
  ShowFrequencyField(p);
  if (EchoFits(p)) Echo(p);
}

// The flags and the status field decoded whatever was decoded last, and the VFO box drawn.
void RedrawFlagsAndStatus(Panel& p) {
  p.LastFlagsField.clear();
  p.LastStatusField.clear();
  TakeFlagsAndStatus(p);
  SetColour(p, 7);
  DrawVfoBox(p);
  p.rig.redraw_pending = false;
}

}  // namespace

void AskForStatus(Panel& p) {
  if (p.rig.query_sent_ms) return;
  if (p.rig.late_reply_until_ms) {
    if (p.clock.NowMs() < *p.rig.late_reply_until_ms) return;  // a late reply may still come
    p.rig.late_reply_until_ms.reset();
    p.ReplyBuffer.clear();
  }
  Send(p, kStatusQuery);
  p.rig.query_sent_ms = p.clock.NowMs();
  p.rig.changes_before_query = p.rig.changes_sent;
  p.rig.query_number = ++p.rig.queries_sent;
}

void AskForStatusAgain(Panel& p) {
  p.ReplyBuffer.clear();
  const bool one_waits = p.rig.query_sent_ms.has_value();
  const long long changes_before_first = p.rig.changes_before_query;
  const long long first_query = p.rig.query_number;
  p.rig.query_sent_ms.reset();
  AskForStatus(p);
  if (one_waits) {
    p.rig.changes_before_query = changes_before_first;
    p.rig.query_number = first_query;
  }
}

bool DropOverdueStatusReply(Panel& p) {
  if (!p.rig.query_sent_ms || p.clock.NowMs() - *p.rig.query_sent_ms < kStatusReplyLimitMs) {
    return false;
  }
  p.ReplyBuffer.clear();
  p.rig.query_sent_ms.reset();
  p.rig.late_reply_until_ms = p.clock.NowMs() + kStatusReplyLimitMs;
  p.rig.late_reply_changes = p.rig.changes_before_query;
  p.rig.late_reply_query = p.rig.query_number;
  return true;
}

bool AwaitStatusReply(Panel& p, std::int64_t until_ms) {
  std::optional<std::int64_t> limit_ms = p.rig.late_reply_until_ms;
  if (p.rig.query_sent_ms) limit_ms = *p.rig.query_sent_ms + kStatusReplyLimitMs;
  if (!limit_ms) return WholeReply(p.ReplyBuffer);
  AwaitWholeReply(p, kStatusReplyLength, Ended, std::min(until_ms, *limit_ms));
  return WholeReply(p.ReplyBuffer);
}

bool DropBrokenStatusReply(Panel& p) {
  if (!EndedBroken(p.ReplyBuffer)) return false;
  p.ReplyBuffer.clear();
  p.rig.query_sent_ms.reset();
  p.rig.late_reply_until_ms.reset();
  return true;
}

void TakeStatusReply(Panel& p) {
  // The reply answers the query waiting, or else the one whose limit passed before it came (a
  // reply nobody asked for counts as of no change at all).
  long long after_changes = -1, query = 0;
  if (p.rig.query_sent_ms) {
    after_changes = p.rig.changes_before_query;
    query = p.rig.query_number;
  } else if (p.rig.late_reply_until_ms) {
    after_changes = p.rig.late_reply_changes;
    query = p.rig.late_reply_query;
  }
  p.rig.query_sent_ms.reset();
  p.rig.late_reply_until_ms.reset();
  p.rig.last_reply_ms = p.clock.NowMs();
  p.rig.silent = false;
  p.rig.line_failed = false;
  p.rig.reply = p.ReplyBuffer;
  p.rig.reply_after_changes = after_changes;
  p.rig.reply_query = query;
  p.rig.NoteReplyTransmitting(FlagAt(p.rig.reply, reply::kTransmit));
}

void ShowStatusReply(Panel& p) {
  NoteRedrawDue(p);
  if (TakeFrequency(p)) {
    ShowFrequencyField(p);
    p.FreqChanged = true;
  } else if (p.rig.redraw_pending) {
    RedrawFrequency(p);
  }
  EchoIntoVfoBox(p);
  if (p.FreqChanged) {
    // The flags and status of this reply wait for the next one.
    p.FreqChanged = false;
    p.presenter.PartShown(SliceOf(p.ReplyBuffer, kFlagsSlice) != p.LastFlagsField ||
                          SliceOf(p.ReplyBuffer, kStatusFieldSlice) != p.LastStatusField);
  } else {
    p.presenter.PartShown(false);
    if (p.rig.redraw_pending) {
      RedrawFlagsAndStatus(p);
    } else {
      TakeFlagsAndStatus(p);
    }
    p.rig.decoded_after_changes = p.rig.reply_after_changes;
  }
  p.ReplyBuffer.clear();
}

bool TakeFrequency(Panel& p) {
  p.FreqDigits = SliceOf(p.ReplyBuffer, kFreqDigitsSlice);
  if (p.FreqDigits == p.LastFreqDigits) return false;
  p.LastFreqDigits = p.FreqDigits;
  FormatFrequency(p);
  return true;
}

void TakeFlagsAndStatus(Panel& p) {
  p.FlagsField = SliceOf(p.ReplyBuffer, kFlagsSlice);
  if (p.FlagsField != p.LastFlagsField) {
    p.LastFlagsField = p.FlagsField;
    DecodeFlags(p);
  }
  p.StatusField = SliceOf(p.ReplyBuffer, kStatusFieldSlice);
  if (p.StatusField != p.LastStatusField) {
    p.LastStatusField = p.StatusField;
    DecodeStatusField(p);
  }
}

void EchoIntoVfoBox(Panel& p) {
  if (p.FreqChanged && EchoFits(p)) Echo(p);
}

}  // namespace cat940
