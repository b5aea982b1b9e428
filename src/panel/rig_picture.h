// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the panel knows of the rig, and the state of the line to it, in one place: the status
// query waiting for its reply, the rig's silence, the last whole reply taken and whether it came
// after the panel's own last change, and each VFO as the rig last reported it. A value written
// back to the rig (a memory write, a copy to a VFO) comes only from a reply that is current.

#include <cstdint>
#include <optional>
#include <string>

namespace cat940 {

struct RigPicture {
  // The line. The status query that still waits for its reply went out at query_sent_ms (none
  // while no query waits); the last whole reply came at last_reply_ms (or the main loop began).
  std::optional<std::int64_t> query_sent_ms;
  std::int64_t last_reply_ms = 0;
  // No whole status reply has come for seconds (the rig off, its interface off, the cable out,
  // the wrong speed).
  bool silent = false;
  // A failure of the line is being handled: from the error prompt until the rig is heard again
  // (a record of the resumed start-up, or a status reply).
  bool line_failed = false;
  // The line has kept sending for seconds without ever falling silent (a wrong device, the wrong
  // speed, noise).
  bool streaming = false;
  // The length of the reply waited for, while one is (panel/awaited_reply.h): a reception run
  // then sleeps until the rest of it can have arrived instead of reading it piece by piece. 0:
  // any.
  int awaited_reply_chars = 0;

  // The commands that can change the rig (anything but a query) counted as they go out, and
  // how many had gone out when the waiting query was sent: its reply tells the rig's state
  // after exactly those.
  long long changes_sent = 0;
  long long changes_before_query = 0;
  // A query whose limit passed without its reply: that reply may still come, late. Until
  // late_reply_until_ms no query goes out, so that it cannot be taken for a later query's, and a
  // reply that comes meanwhile counts as of the changes before that query.
  std::optional<std::int64_t> late_reply_until_ms;
  long long late_reply_changes = 0;
  // The status queries counted as they go out, the number of the one waiting (or of the late
  // one), and that of the query the last reply answered (0: none): a reply asked for after a
  // moment is one whose query's number is above the count at that moment.
  long long queries_sent = 0;
  long long query_number = 0;
  long long late_reply_query = 0;
  long long reply_query = 0;

  // The last whole status reply taken off the line, and the changes that had gone out before
  // its query; -1 while there is none.
  std::string reply;
  long long reply_after_changes = -1;
  // The changes that had gone out before the query of the last reply whose every slice the
  // status display has decoded (a pass that takes a changed frequency leaves the rest of its
  // reply to the next): what the panel's decoded fields stand for.
  long long decoded_after_changes = -1;
  // The last reply came after every change the panel has sent: what it says, the rig holds.
  bool ReplyCurrent() const { return !reply.empty() && reply_after_changes == changes_sent; }
  // The last reply is current and its query went out after the first `queries` queries.
  bool ReplyAskedAfter(long long queries) const { return ReplyCurrent() && reply_query > queries; }
  void ForgetReply() {
    reply.clear();
    reply_query = 0;
    reply_after_changes = -1;
    decoded_after_changes = -1;
  }

  // The frequency (tens of hertz) the panel's last frequency step sent, and changes_sent once it
  // had gone out. Until the reply to a query sent after it comes, the rig is there, whatever
  // the replies of earlier queries say; another change sent since leaves it unknown.
  long long stepped_frequency = -1;
  long long stepped_after_changes = -1;
  void NoteStep(long long frequency) {
    stepped_frequency = frequency;
    stepped_after_changes = changes_sent;
  }
  std::optional<long long> StepStillOutstanding() const {
    if (stepped_frequency < 0 || changes_sent != stepped_after_changes ||
        reply_after_changes >= stepped_after_changes) {
      return std::nullopt;
    }
    return stepped_frequency;
  }

  // The changes the screen was last drawn whole after: when a current reply comes after later
  // changes, every field is drawn again from it (redraw_pending until the flags and the status
  // field are), for a handler or a client may have drawn what the rig never took.
  long long drawn_after_changes = 0;
  bool redraw_pending = false;

  // A VFO whose information record did not come whole at start-up (0 A, 1 B): its line of the
  // VFO box stays blank until the record is asked for again and comes.
  bool vfo_record_missing[2] = {false, false};
  std::int64_t missed_record_asked_ms = 0;

  // The panel keyed the transmitter over the interface ("TX;": its keys, the antenna tuner, a
  // sharing client) and no current status reply has shown the rig receiving since: on its way
  // out it switches the rig back to receive. A transmission keyed at the rig itself (its
  // microphone, a foot switch) is never the panel's to end. An "RX;" sent is no release until
  // the rig reports it: it may have gone into a line that nobody heard.
  bool keyed_by_panel = false;
  // "RX;" has gone out for that transmission, and the rig has not yet reported receiving.
  bool release_sent = false;
  // ... and the line did not answer around it (the rig silent, a failure of the line): the rig
  // may never have heard it.
  bool release_unheard = false;
  // A current reply showed the rig still transmitting after a release it may not have heard:
  // "RX;" is due again.
  bool release_again_due = false;

  // The panel has sent "RX;" for the transmission it keyed: whether the rig can have heard it
  // is as the line is now (a later silence still makes it unheard).
  void NoteReleaseSent() {
    if (!keyed_by_panel) return;
    release_sent = true;
    release_unheard = silent || line_failed;
    release_again_due = false;
  }
  // The rig stopped answering (silent, or the line failed): a release sent may not have reached
  // it.
  void NoteLineLost() {
    if (release_sent) release_unheard = true;
  }
  // Called for each whole status reply taken (reply and reply_after_changes set), with its
  // transmit flag: a current reply that shows the rig receiving means that the transmission the
  // panel keyed has ended (by its "RX;", the rig's own time-out, its front panel); one that shows
  // it still transmitting after a release the rig may not have heard asks for that release
  // again.
  void NoteReplyTransmitting(bool transmitting) {
    if (!ReplyCurrent()) return;
    if (!transmitting) {
      keyed_by_panel = release_sent = release_unheard = release_again_due = false;
    } else if (keyed_by_panel && release_sent && release_unheard) {
      release_again_due = true;
    }
  }
};

}  // namespace cat940
