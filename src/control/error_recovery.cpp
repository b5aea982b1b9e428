// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/error_recovery.h"

#include <cstdint>
#include <string_view>

#include "control/quit.h"
#include "entry/key_prompt.h"
#include "link/formats.h"
#include "panel/failures.h"
#include "panel/operations.h"
#include "panel/transceiver.h"
#include "screen/screen_routines.h"
#include "screen/status_polling.h"

namespace cat940 {
namespace {

constexpr std::string_view kPowerUpAdvice = "Please ensure equipment is powered up before re-run.";
constexpr std::string_view kResumePrompt =
    "                   HIT ANY KEY TO RESUME  (ESC TO ABORT)                      ";
constexpr std::string_view kUnrecoverable = "An unrecoverable error has been encountered.";
constexpr std::string_view kRerun = "Please re-run the program.";
constexpr int kKeyPollMs = 20;

// Shows what went wrong; false for a failure the operator cannot resume from.
bool ShowResumableFailure(Panel& p, int failure_number) {
  switch (failure_number) {
    case kDeviceTimeout:
      Print(p, 15, 16, "An error #24 (DIVICE TIMEOUT) has been encountered.");
      Print(p, 16, 16, kPowerUpAdvice);
      return true;
    case kDeviceFault:
      Print(p, 15, 20, "An error #25 (DEVICE FAULT) has occurred.");
      Print(p, 16, 16, kPowerUpAdvice);
      return true;
    default:
      return false;
  }
}

// Waits for a key; unattended, only until the next retry is due (KeyText stays empty then).
void WaitForAnyKey(Panel& p) {
  const std::int64_t retry_at_ms = p.clock.NowMs() + kUnattendedRetryMs;
  do {
    ReadKey(p, kKeyPollMs);
  } while (p.KeyText.empty() && !(p.unattended && p.clock.NowMs() >= retry_at_ms));
}

}  // namespace

void EndUnrecoverable(Panel& p) {
  Print(p, 15, 20, kUnrecoverable);
  Print(p, 16, 29, kRerun);
  p.closing_messages = {std::string(kUnrecoverable), std::string(kRerun)};
  LeaveRigReceiving(p, CommandCut::kMaybe);
  p.transceiver.Close();
  ResetProgramState(p);
  throw ProgramEnd{1};
}

AfterFailure HandleError(Panel& p, int failure_number) {
  if (failure_number == kDeviceIoError) {
    // A line error that reached the restart point instead of being absorbed where reception saw
    // it: ask again, as there; a failure of that query is handled as any other.
    HandleLineError(p);
    return AfterFailure::kCarryOn;
  }
  p.rig.line_failed = true;  // the rig sharing answers "RPRT -5" meanwhile
  p.rig.NoteLineLost();
  // Keys taken ahead for the panel's functions are not answers to the prompt.
  p.keys_waiting.clear();
  try {
    ReleaseKeyboard(p);
    // A failure can strike while a highlight holds colour 15 (a stepping window, the tuner, a
    // prompt): the messages are written in white.
    SetColour(p, 7);
    if (!ShowResumableFailure(p, failure_number)) EndUnrecoverable(p);
    ClearRow25(p);
    SetColour(p, 0, 7);
    Print(p, 25, 1, kResumePrompt);
    PlaceCursorOnText(p, 25, 1, kResumePrompt);
    SetColour(p, 7);
    p.transceiver.Close();
    WaitForAnyKey(p);
    ClearScreen(p);
    if (IsEscape(p.KeyText)) {
      LeaveRigReceiving(p);  // the prompt closed the port: it is opened again for that
      throw ProgramEnd{1};
    }
    HoldKeyboard(p);
    return AfterFailure::kRestart;
  } catch (const LinkFailure&) {
    EndUnrecoverable(p);  // a failure while the handler runs ends the program
  }
}

void HandleLineError(Panel& p) {
  ReleaseKeyboard(p);
  AskForStatusAgain(p);
}

}  // namespace cat940
