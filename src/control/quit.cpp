// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/quit.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>

#include "link/formats.h"
#include "memory/one_reply.h"
#include "panel/failures.h"
#include "panel/operations.h"
#include "panel/transceiver.h"
#include "platform/break_request.h"
#include "screen/screen_routines.h"
#include "tuning/key_effects.h"

namespace cat940 {
namespace {

constexpr std::string_view kReleased =
    "The rig was keyed from the panel: RX; went out to switch it back to receive.";
constexpr std::string_view kNotReleased[] = {
    "The rig was keyed from the panel and RX; could not be sent: it may still be",
    "transmitting. Switch it back to receive at the rig.",
};
constexpr std::string_view kNotConfirmed[] = {
    "The rig was keyed from the panel: RX; went out, but the rig did not confirm it:",
    "it may still be transmitting. Switch it back to receive at the rig.",
};

// Row 16, when a release the rig may not have heard goes out again.
constexpr int kReleasedAgainRow = 16;
constexpr std::string_view kReleasedAgain =
    "The rig answers again and is transmitting: RX; went out again to release it.";

bool ReleaseText(const std::string& line) {
  const auto among = [&line](const auto& lines) {
    return std::find(std::begin(lines), std::end(lines), line) != std::end(lines);
  };
  return line == kReleased || among(kNotReleased) || among(kNotConfirmed);
}

// The outcome of the last release tried is the one that stands.
void TellRelease(Panel& p, std::initializer_list<std::string_view> lines) {
  std::erase_if(p.closing_messages, ReleaseText);
  p.closing_messages.insert(p.closing_messages.end(), lines.begin(), lines.end());
}

}  // namespace

// The demo stays while its memory function or a scan runs.
bool QuitRefused(const Panel& p) {
  return p.demo() && (p.MemoryModeOn || p.MemScanOn || p.ProgScanOn);
}

void Quit(Panel& p) {
  if (QuitRefused(p)) return;
  PrintIn(p, 15, 23, 35, "QUIT");
  LeaveRigReceiving(p);
  if (!p.demo()) {
    Send(p, kControlsNormalCommand);
    p.transceiver.Close();
  }
  ClearScreen(p);
  throw ProgramEnd{0};
}

void LeaveRigReceiving(Panel& p, CommandCut cut) {
  if (!p.rig.keyed_by_panel) return;
  const BreakDeferral deferral;
  bool sent = false;
  try {
    if (!p.transceiver.LinkOpen()) {
      p.transceiver.Connect(p);
      cut = CommandCut::kMaybe;  // the failure that closed the port may have cut one off
      // Nothing of a query sent on the port before it closed comes on the new one.
      p.rig.query_sent_ms.reset();
      p.rig.late_reply_until_ms.reset();
      p.ReplyBuffer.clear();
    }
    // A command cut off on its way leaves its start in the rig, which would take the first
    // "RX;" as the end of it, a command it refuses; the second finds its reading clear.
    if (cut == CommandCut::kMaybe) SendTransmitCommand(p, false);
    SendTransmitCommand(p, false);
    sent = true;
    // The rig's own report, from a status query sent after the release, ends it (or the demo's
    // simulated rig has taken it already).
    if (p.rig.keyed_by_panel) CurrentReply(p);
  } catch (const LinkFailure&) {
    // Said below: whether the release went out decides what.
  }
  if (!p.rig.keyed_by_panel) {
    TellRelease(p, {kReleased});
  } else if (sent) {
    TellRelease(p, {kNotConfirmed[0], kNotConfirmed[1]});
  } else {
    TellRelease(p, {kNotReleased[0], kNotReleased[1]});
  }
}

void ReleaseAgainIfDue(Panel& p) {
  if (!p.rig.release_again_due) return;
  SendTransmitCommand(p, false);
  Print(p, kReleasedAgainRow, 1, std::string(CellGrid::kColumns, ' '));
  ShowPassingNotice(p, kReleasedAgainRow, kReleasedAgain);
}

}  // namespace cat940
