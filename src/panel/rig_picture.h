// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the panel knows of the rig, and the state of the line to it, in one place: the status
// query waiting for its reply, the rig's silence, the last whole reply taken and whether it came
// after the panel's own last change, and each VFO as the rig last reported it. A value written
// back to the rig (a memory write, a copy to a VFO) comes only from a reply that is current.

#include <array>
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
  // A failure of the line is being handled: from the error prompt until the resumed start-up
  // has heard the rig again.
  bool line_failed = false;
  // The line has kept sending for seconds without ever falling silent (a wrong device, the wrong
  // speed, noise).
  bool streaming = false;
  // The length of the reply waited for, while one is: a reception run then sleeps until the
  // rest of it can have arrived instead of reading it piece by piece. 0: any.
  int awaited_reply_chars = 0;

  // The commands that can change the rig (anything but a query) counted as they go out, and
  // how many had gone out when the waiting query was sent: its reply tells the rig's state
  // after exactly those.
  long long changes_sent = 0;
  long long changes_before_query = 0;

  // The last whole status reply taken off the line, and the changes that had gone out before
  // its query; -1 while there is none.
  std::string reply;
  long long reply_after_changes = -1;
  // The last reply came after every change the panel has sent: what it says, the rig holds.
  bool ReplyCurrent() const { return !reply.empty() && reply_after_changes == changes_sent; }
  void ForgetReply() {
    reply.clear();
    reply_after_changes = -1;
  }

  // The changes the slices drawn last were brought up to: when a current reply comes after
  // later changes, every field is drawn again from it, for a handler or a client may have drawn
  // what the rig never took.
  long long drawn_after_changes = 0;

  // Each VFO (0 A, 1 B) as the rig last reported it while it was in use: the seven frequency
  // digits (tens of hertz) and the mode code; empty digits while there is no report.
  struct VfoReport {
    std::string freq_digits;
    int mode_code = 0;
  };
  std::array<VfoReport, 2> vfo;
};

}  // namespace cat940
