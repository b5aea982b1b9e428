// SPDX-License-Identifier: GPL-3.0-or-later
// A: the antenna tuner sequence. It starts the transceiver's automatic tuner, keys the
// transmitter, spells out TUNING for a fixed time (the animation does not follow the tuner,
// and the screen says so) or until A is pressed again, and returns the transceiver to receive.

#include <string_view>

#include "entry/key_prompt.h"
#include "link/formats.h"
#include "panel/operations.h"
#include "screen/layout.h"
#include "screen/screen_routines.h"
#include "screen/status_display.h"
#include "tuning/key_effects.h"
#include "tuning/tuning_keys.h"

namespace cat940 {
namespace {

constexpr int kTunerStartCounts = 50;

// 7 cycles of 13 phases: phases 1-12 print one character of the text each and pause, phase 13
// prints nothing and does not pause.
constexpr int kAnimationPasses = 91;
constexpr int kPhasesPerCycle = 13;
constexpr std::string_view kTuningText = "TUNING... !!";
constexpr int kAnimationRow = 5, kAnimationColumn = 56;
constexpr int kCharacterCounts = 40;
static_assert(kTuningText.size() == kPhasesPerCycle - 1);

constexpr std::string_view kNote = "NOTE!!";
constexpr std::string_view kNotRepresented =
    "  Graphics display does not represent the transceiver tuning!!";
constexpr std::string_view kHowToEnd = "USE \"A\" TO TERMINATE!";

// Ends at once on A; every other key read is consumed.
void Animate(Panel& p) {
  int phase = 0;
  for (int pass = 0; pass < kAnimationPasses; ++pass) {
    ++phase;
    if (phase < kPhasesPerCycle) {
      if (phase == 1) Print(p, kAnimationRow, kAnimationColumn, "            ");
      Print(p, kAnimationRow, kAnimationColumn + phase - 1, kTuningText.substr(phase - 1, 1));
      BusyWait(p, kCharacterCounts);
    } else {
      phase = 0;
    }
    ReadKey(p);
    if (IsKey(p.KeyText, 'A')) return;
  }
}

}  // namespace

bool TuneAntennaRefused(const Panel& p) {
  return p.ProgScanOn || p.MemoryModeOn || p.TransmitOn || (p.demo() && p.MemScanOn);
}

void TuneAntenna(Panel& p) {
  if (TuneAntennaRefused(p)) return;
  // The sequence owns the transmit state until it ends.
  p.TunerActive = true;

  SetColour(p, kHighlightColour);
  Print(p, 7, 26, "Tune");
  Print(p, 12, 60, "AT.T");
  PrintLegendWord(p, LegendWord::kAntTune);
  ClearVfoBox(p);
  Print(p, 14, 5, kNote);
  SetColour(p, 13);
  Print(p, 14, 5 + static_cast<int>(kNote.size()), kNotRepresented);
  SetColour(p, kHighlightColour);
  Print(p, 4, 55, "ANTENNA TUNER");

  Send(p, kTunerStartCommand);
  BusyWait(p, kTunerStartCounts);
  SendTransmitCommand(p, true);
  Print(p, 16, 30, kHowToEnd);
  p.screen.PlaceCursor(16, 30 + static_cast<int>(kHowToEnd.size()));
  Print(p, 7, 7, "SEND");
  SetColour(p, kNormalColour);
  Print(p, 11, 7, "   ");

  Animate(p);

  p.TunerActive = false;
  Print(p, 7, 7, "    ");
  Print(p, 11, 7, "RCV");
  Print(p, 7, 26, "      ");
  Print(p, 12, 60, "    ");
  PrintLegendWord(p, LegendWord::kAntTune);
  ClearRows14To16(p);
  ClearVfoBox(p);
  DrawVfoBox(p);
  SendTransmitCommand(p, false);
}

}  // namespace cat940
