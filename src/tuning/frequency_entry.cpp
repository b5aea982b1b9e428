// SPDX-License-Identifier: GPL-3.0-or-later
// The F key: a frequency typed in megahertz for VFO A or VFO B. For the VFO in use the mode menu
// follows, and frequency and mode go to the transceiver as one command.

#include <optional>
#include <string>
#include <string_view>

#include "entry/key_prompt.h"
#include "entry/line_input.h"
#include "entry/megahertz.h"
#include "link/formats.h"
#include "panel/demo_simulation.h"
#include "panel/operations.h"
#include "screen/layout.h"
#include "screen/screen_routines.h"
#include "screen/status_display.h"
#include "tuning/key_effects.h"
#include "tuning/mode_menu.h"
#include "tuning/tuning_keys.h"

namespace cat940 {
namespace {

constexpr int kVfoQuestionRow = 14, kVfoQuestionColumn = 30;
constexpr std::string_view kVfoQuestion = "Which VFO (A/B)? ";
constexpr int kFrequencyQuestionRow = 15, kFrequencyQuestionColumn = 9;
constexpr std::string_view kFrequencyQuestion =
    "What frequency do you wish in MHZ? (One decimal point only)";
constexpr int kEntryRow = 16, kEntryPromptColumn = 25, kEntryColumn = 40;
constexpr std::string_view kEntryPrompt = "Freq. in Mhz.? ";
// A refused entry is erased with the blank before it: 12 blanks from column 39.
constexpr int kRefusedEraseColumn = 39, kRefusedEraseWidth = 12;
// FreqDigits are digits 4 to 10 of the 11-digit field.
constexpr std::size_t kFreqDigitsInField = 3, kFreqDigitsLength = 7;

// The VFO the operator names (0 for A, 1 for B), or none when the question is left by Esc or
// without a key.
std::optional<int> AskWhichVfo(Panel& p) {
  for (;;) {
    AskForKey(p, kVfoQuestionRow, kVfoQuestionColumn, kVfoQuestion);
    if (LeavesPrompt(p.KeyText)) return std::nullopt;
    if (IsKey(p.KeyText, 'A')) return 0;
    if (IsKey(p.KeyText, 'B')) return 1;
    Beep(p);  // the question again, its next echo over this one
  }
}

// An accepted entry, or empty when the operator enters an empty line.
std::string ReadMegahertz(Panel& p) {
  Print(p, kFrequencyQuestionRow, kFrequencyQuestionColumn, kFrequencyQuestion);
  for (;;) {
    Print(p, kEntryRow, kEntryPromptColumn, kEntryPrompt);
    const std::string entry = ReadLine(p, kEntryRow, kEntryColumn);
    if (entry.empty() || CheckMegahertz(entry) == MegahertzCheck::kAccepted) return entry;
    Beep(p);
    Print(p, kEntryRow, kRefusedEraseColumn, std::string(kRefusedEraseWidth, ' '));
  }
}

void Abandon(Panel& p) {
  ClearRows14To16(p);
  SetColour(p, kNormalColour);
  RestoreLegendWord(p, LegendWord::kFrequency);
}

// cat940demo: the simulated transceiver takes the frequency into the VFO's stored reply at
// once; for the VFO in use that reply becomes the current one, on which the mode menu then
// hands over the mode.
void StoreSimulatedFrequency(Panel& p, int vfo, std::string_view field) {
  std::string& stored = p.simulation->state().VfoState[vfo];
  SetSlice(stored, kReplyFrequencySlice, field);
  if (vfo == p.FunctionCode) p.ReplyBuffer = stored;
}

// The mode menu for the VFO in use: the mode command chosen there, or empty.
std::string ChooseModeWithFrequency(Panel& p) {
  p.ModeMenuCombined = true;
  ModeMenu(p);
  const bool chosen = p.ModeMenuCombined;
  p.ModeMenuCombined = false;
  return chosen ? p.CommandText : std::string();
}

}  // namespace

bool SetFrequencyRefused(const Panel& p) {
  return p.MemoryModeOn || (p.demo() && (p.MemScanOn || p.ProgScanOn));
}

bool EnterFrequencyRefused(const Panel& p) { return SetFrequencyRefused(p) || p.TransmitOn; }

void EnterFrequency(Panel& p) {
  if (EnterFrequencyRefused(p)) return;
  HighlightLegendWord(p, LegendWord::kFrequency);
  SetColour(p, kHighlightColour);  // the questions and echoes appear in bright white
  const std::optional<int> vfo = AskWhichVfo(p);
  if (!vfo) return Abandon(p);
  const std::string entry = ReadMegahertz(p);
  if (entry.empty()) return Abandon(p);

  SetColour(p, kNormalColour);
  ClearRows14To16(p);
  ApplyFrequency(p, *vfo, MegahertzToDigits(entry), ChooseModeWithFrequency);
  RestoreLegendWord(p, LegendWord::kFrequency);
}

void ApplyFrequency(Panel& p, int vfo, const std::string& field, ModeWithFrequency with_mode) {
  const std::string shown_digits = p.FreqDigits, shown_text = p.FreqText;
  p.FreqDigits = field.substr(kFreqDigitsInField, kFreqDigitsLength);
  const bool in_use = vfo == p.FunctionCode;
  if (p.demo()) StoreSimulatedFrequency(p, vfo, field);
  std::string command = VfoFrequencyCommand(vfo == 0 ? 'A' : 'B', field);
  if (in_use && with_mode != nullptr) command += with_mode(p);
  // The demo's transceiver has the frequency already; cat940 sends it, the mode with it.
  if (!p.demo()) Send(p, command);

  FormatFrequency(p);
  (vfo == 0 ? p.VfoAText : p.VfoBText) = p.FreqText;
  SetColour(p, kNormalColour);  // the box's lines are written in the colour in force
  DrawVfoBox(p);
  if (in_use) {
    ShowFrequencyField(p);
  } else {
    // FreqText goes on standing for the VFO in use: the status display copies it into that
    // VFO's line, and the demo's loop echoes it there.
    p.FreqDigits = shown_digits;
    p.FreqText = shown_text;
  }
}

}  // namespace cat940
