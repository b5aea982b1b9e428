// SPDX-License-Identifier: GPL-3.0-or-later
// Stepping the frequency of the VFO in use and the RIT/XIT offset from the keyboard. After each
// step a short repeat window watches for the same key again, so that a held key (the keyboard's
// auto-repeat) steps continuously and stops when it is released.

#include <optional>
#include <string>
#include <string_view>

#include "entry/key_codes.h"
#include "link/formats.h"
#include "panel/operations.h"
#include "screen/layout.h"
#include "screen/screen_routines.h"
#include "screen/status_display.h"
#include "tuning/key_effects.h"
#include "tuning/tuning_keys.h"

namespace cat940 {
namespace {

constexpr int kRepeatPasses = 5;
constexpr int kFrequencyWindowCounts = 55;
constexpr int kOffsetWindowCounts = 70;

// "UP" or "DOWN" while the frequency steps; seven blanks erase either.
constexpr int kDirectionRow = 12, kUpColumn = 55, kDownColumn = 50;
constexpr std::string_view kDirectionBlanks = "       ";

// The demo's offset: the reply's field of sign and four digits of hertz, shown at (5, 45) as
// the status display shows it. The transceiver's RIT/XIT range keeps it to four digits.
constexpr int kOffsetRow = 5, kOffsetColumn = 45;
constexpr long long kOffsetLimitHz = 9990;
constexpr int kOffsetStepHz = 10;
// The simulated transceiver's store command for the offset (both directions).
constexpr std::string_view kSimulatedOffsetStore = "RD";

// A key counts as the step key when its last character has StepKey as its code (so "K", 75,
// continues a Left window).
bool IsStepKey(const Panel& p, const std::string& key) {
  return !key.empty() && static_cast<unsigned char>(key.back()) == p.StepKey;
}

// Drops the step key's repeats piled up so far (those typed while a command went out); another
// key ends the window there. True when one did.
bool OtherKeyWaiting(Panel& p) {
  return DropRepeatsUntilOtherKey(p, [&p](const std::string& key) { return IsStepKey(p, key); });
}

// The window is over: the step key's last repeats are dropped; the keys behind a key left to
// the main loop were typed after the window's end and follow it.
void EndWindow(Panel& p, bool key_left) {
  if (key_left) {
    TakeWaitingKeys(p);
  } else {
    OtherKeyWaiting(p);
  }
}

// One repeat window: up to five passes, each dropping the step key's repeats piled up so far,
// pausing, and reading one key. True when the key read is the step key. Any other key, typed at
// any moment since the step key, ends the window and is the main loop's next key: the operator
// corrects an overshoot at once, and a fast typist's next key is not lost.
bool SameKeyAgain(Panel& p, int pause_counts, bool& key_left) {
  for (int pass = 0; pass < kRepeatPasses; ++pass) {
    if (OtherKeyWaiting(p)) {
      key_left = true;
      return false;
    }
    BusyWait(p, pause_counts);
    ReadKey(p);
    if (p.KeyText.empty()) continue;
    if (IsStepKey(p, p.KeyText)) return true;
    LeaveKeyForMainLoop(p);
    key_left = true;
    return false;
  }
  return false;
}

// The demo shows each new frequency at once; the simulated transceiver stores the reply the
// handler has patched.
void SendFrequency(Panel& p, char vfo, const std::string& field) {
  if (p.demo()) {
    SetSlice(p.ReplyBuffer, kReplyFrequencySlice, field);
    p.FreqDigits = SliceOf(p.ReplyBuffer, kFreqDigitsSlice);
    FormatFrequency(p);
    ShowFrequencyField(p);
  }
  Send(p, VfoFrequencyCommand(vfo, field));
}

long long OffsetHz(std::string_view field) {
  if (field.empty()) return 0;
  const long long magnitude = DecimalValue(field.substr(1));
  return field[0] == '-' ? -magnitude : magnitude;
}

// A minus sign or a blank, then kilohertz with three decimals: " 0.010", "-0.120".
std::string OffsetShown(long long hz) {
  const std::string digits = ZeroPadded(hz, 4);
  return std::string(hz < 0 ? "-" : " ") + digits[0] + "." + digits.substr(1);
}

// One step of the demo's offset, from the offset of the reply held now. A step that would leave
// the transceiver's range is not made.
void StepSimulatedOffset(Panel& p) {
  const long long held = OffsetHz(SliceOf(p.ReplyBuffer, kReplyOffsetSlice));
  long long next = held + p.StepSize;
  if (next > kOffsetLimitHz || next < -kOffsetLimitHz) next = held;
  p.OffsetValue = next;
  SetSlice(p.ReplyBuffer, kReplyOffsetSlice, (next < 0 ? "-" : "+") + ZeroPadded(next, 4));
  Send(p, kSimulatedOffsetStore);
  // The demo's transceiver holds the new offset at once: what C looks at is that, not the
  // offset of the status reply before the step.
  p.OffsetText = OffsetShown(next);
  if (p.StartupPasses >= 3) Print(p, kOffsetRow, kOffsetColumn, p.OffsetText);
}

}  // namespace

bool StepFrequencyRefused(const Panel& p) {
  return p.MemoryModeOn || p.TransmitOn || p.LockOn || (p.demo() && (p.ProgScanOn || p.MemScanOn));
}

void StepFrequency(Panel& p) {
  if (StepFrequencyRefused(p)) return;
  const bool up = p.StepSize > 0;
  // The highlights stay bright for the whole window.
  SetColour(p, kHighlightColour);
  PrintLegendWord(p, up ? LegendWord::kIncFrequency : LegendWord::kDecFrequency);
  Print(p, kDirectionRow, up ? kUpColumn : kDownColumn, up ? "UP" : "DOWN");

  const char vfo = p.FunctionCode == 0 ? 'A' : 'B';
  // Every step goes from the running value, not from a new status reply (none is read here).
  // It starts where the rig is: where the last step sent it while the reply to a query after
  // that step has not come (a late rig's replies still show the frequency before), else where
  // the last reply says (the demo's reply is its transceiver's state at once).
  const std::optional<long long> outstanding = p.rig.StepStillOutstanding();
  long long running = outstanding && !p.demo() ? *outstanding : DecimalValue(p.FreqDigits);
  bool key_left = false;
  do {
    // Below 0 Hz there is no frequency to send: that step is not made.
    if (running + p.StepSize >= 0) {
      running += p.StepSize;
      SendFrequency(p, vfo, FrequencyFromTens(running));
      p.rig.NoteStep(running);
    }
  } while (SameKeyAgain(p, kFrequencyWindowCounts, key_left));
  EndWindow(p, key_left);

  SetColour(p, kNormalColour);
  PrintLegendWord(p, LegendWord::kIncFrequency);
  PrintLegendWord(p, LegendWord::kDecFrequency);
  Print(p, kDirectionRow, kDownColumn, kDirectionBlanks);
}

bool StepOffsetRefused(const Panel& p) { return p.demo() && (p.ProgScanOn || p.MemScanOn); }

void StepOffset(Panel& p) {
  if (StepOffsetRefused(p)) return;
  SetColour(p, kHighlightColour);
  PrintLegendWord(p, p.StepKey == key_code::kUp ? LegendWord::kIncOffset : LegendWord::kDecOffset);

  // Kept aside: a line error during a window sends a status query through CommandText.
  const std::string command = p.CommandText;
  bool key_left = false;
  do {
    MakeOffsetStep(p, command);
  } while (SameKeyAgain(p, kOffsetWindowCounts, key_left));
  EndWindow(p, key_left);

  SetColour(p, kNormalColour);
  PrintLegendWord(p, LegendWord::kIncOffset);
  PrintLegendWord(p, LegendWord::kDecOffset);
}

void PrepareOffsetStep(Panel& p, bool up) {
  p.StepKey = up ? key_code::kUp : key_code::kDown;
  if (p.demo()) {
    p.StepSize = up ? kOffsetStepHz : -kOffsetStepHz;
  } else {
    p.CommandText = std::string(up ? kOffsetUpCommand : kOffsetDownCommand);
  }
}

void MakeOffsetStep(Panel& p, std::string_view command) {
  if (p.demo()) {
    StepSimulatedOffset(p);
  } else {
    Send(p, command);
  }
}

}  // namespace cat940
