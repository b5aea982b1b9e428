// SPDX-License-Identifier: GPL-3.0-or-later
// F5 steps the memory bank 1, 2, 3, 4, 1, ... and F3 the memory channel 0, 1, ..., 9, 0, ...:
// one routine, the two keys' differences as data. A held key goes on stepping at the keyboard's
// repeat rate, one step per pause, and stops as soon as it is let go.

#include <string>

#include "link/formats.h"
#include "memory/memory_keys.h"
#include "panel/demo_simulation.h"
#include "panel/operations.h"
#include "screen/layout.h"
#include "screen/screen_routines.h"

namespace cat940 {
namespace {

constexpr int kF3 = 61, kF5 = 63;

struct MemoryStep {
  LegendWord legend;
  std::string PanelState::*digit;  // MemBank or MemChannel
  int first;                       // where the step wraps to
  int last;
  int number_column;  // the number is written as " d " from here on row 4
  int key_code;       // the key that steps again within the window
  int reply_position;  // the digit's place in the demo's stored VFO replies
};

constexpr MemoryStep kBankStep{LegendWord::kMemBank, &PanelState::MemBank, 1, 4, 36, kF5,
                               reply::kBank};
constexpr MemoryStep kChannelStep{LegendWord::kMemChannel, &PanelState::MemChannel, 0, 9, 41,
                                  kF3, reply::kChannel};

constexpr int kNumberRow = 4;
constexpr int kSteppedColour = 15, kDemoSteppedColour = 13;
constexpr int kStepPauseCounts = 50;

// The window for a further press lasts 150 keyboard polls. A held key repeats every 30 to 40 ms,
// and the repeats that came during the pause have just been discarded: the window must outlast
// one repeat gap for a held key to keep stepping, and end soon after the key is let go. One poll
// lasts a third of a millisecond (the clock counts whole milliseconds, so every third poll waits
// one), which makes the window 50 ms.
constexpr int kWindowPolls = 150;
constexpr int kWindowPollsPerMs = 3;
constexpr int kLongestRepeatGapMs = 40;
static_assert(kWindowPolls / kWindowPollsPerMs > kLongestRepeatGapMs);

// True when the step's key came within the window. Any other key ends the window and is the main
// loop's next key.
bool PressedAgainInWindow(Panel& p, int key_code) {
  for (int poll = 1; poll <= kWindowPolls; ++poll) {
    ReadKey(p, poll % kWindowPollsPerMs == 0 ? 1 : 0);
    if (p.KeyText.empty()) continue;
    if (ExtendedCode(p.KeyText) == key_code) return true;
    LeaveKeyForMainLoop(p);
    return false;
  }
  return false;
}

// The next number after the digit: an empty or non-digit text counts as 0.
int NextNumber(const std::string& digit, const MemoryStep& step) {
  const int next = DigitAt(digit, 1) + 1;
  return next > step.last ? step.first : next;
}

// A number as the panel prints one: a blank, the digit, a blank.
std::string PrintedNumber(int number) { return " " + std::to_string(number) + " "; }

void StepMemory(Panel& p, const MemoryStep& step) {
  std::string& digit = p.*step.digit;
  HighlightLegendWord(p, step.legend);
  int number = 0;
  do {
    number = NextNumber(digit, step);
    digit = std::to_string(number);
    const std::string command =
        MemorySelectCommand(DigitAt(p.MemBank, 1), DigitAt(p.MemChannel, 1));
    PrintIn(p, p.demo() ? kDemoSteppedColour : kSteppedColour, kNumberRow, step.number_column,
            PrintedNumber(number));
    Send(p, command);
    BusyWait(p, kStepPauseCounts);
    // The key's repeats that came during the pause are dropped; another key ends the stepping.
    if (DropRepeatsUntilOtherKey(p, [&step](const std::string& key) {
          return ExtendedCode(key) == step.key_code;
        })) {
      break;
    }
  } while (PressedAgainInWindow(p, step.key_code));

  RestoreLegendWord(p, step.legend);
  // The simulated transceiver ignores "MC": the demo puts the digit into both VFOs itself.
  if (p.demo()) {
    for (int vfo : {SimulatedState::kVfoA, SimulatedState::kVfoB})
      SetCharAt(p.simulation->state().VfoState[vfo], step.reply_position, digit[0]);
  }
  // In the memory function the digit stays bright until the status display redraws it.
  if (!p.MemoryModeOn) PrintIn(p, 7, kNumberRow, step.number_column, PrintedNumber(number));
  // The demo refreshes the display at once, with the newly selected channel in the memory
  // function.
  if (p.demo()) Send(p, kStatusQuery);
}

}  // namespace

bool StepBankRefused(const Panel& p) {
  return p.TransmitOn || (p.demo() && (p.MemScanOn || p.ProgScanOn));
}

bool StepChannelRefused(const Panel& p) { return StepBankRefused(p); }

void StepBank(Panel& p) {
  if (StepBankRefused(p)) return;
  StepMemory(p, kBankStep);
}

void StepChannel(Panel& p) {
  if (StepChannelRefused(p)) return;
  StepMemory(p, kChannelStep);
}

}  // namespace cat940
