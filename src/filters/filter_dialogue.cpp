// SPDX-License-Identifier: GPL-3.0-or-later
#include "filters/filter_dialogue.h"

#include "entry/line_input.h"
#include "filters/filter_setting.h"
#include "filters/held_controls.h"
#include "panel/operations.h"
#include "screen/screen_routines.h"
#include "screen/status_display.h"

namespace cat940 {
namespace {

// Draws and runs the filter dialogue on the screen, while the lock flags and remembered bars stay
// in the handlers' care. A handler puts up the picture, asks for a percentage, then ends with
// either LeaveFilterDialogue, when nothing was entered, or FinishFilterSetting, which sends the
// command. ShowWrongMode needs neither, since it clears its own rows before any picture is up.
constexpr int kBrightColour = 15;
constexpr int kWarningColour = 13;
constexpr int kWarningRow = 14, kWarningColumn = 1;
constexpr int kPromptRow = 16, kPromptColumn = 10;
constexpr int kRetryBlanksBefore = 18;
constexpr std::string_view kRetryWord = "TRY AGAIN!!!";

// The picture inside the VFO box.
constexpr int kTitleRow = 4, kBarRow = 5;
// Columns 53 to 69, with the centre line at 61, leave eight columns on each side, just enough for
// a full bar of eight blocks.
constexpr int kBoxColumn = 53, kBoxWidth = 17;
constexpr int kCentreColumn = 61;

constexpr int kWrongModeCounts = 1500;
constexpr int kRetryCounts = 2000;
constexpr int kNewSettingCounts = 2000;

void RestoreVfoBox(Panel& p) {
  ClearVfoBox(p);
  DrawVfoBox(p);
}

}  // namespace

void ShowWrongMode(Panel& p, const FilterDialogue& d) {
  PrintIn(p, kBrightColour, d.wrong_mode.row, d.wrong_mode.column, d.wrong_mode.text);
  BusyWait(p, kWrongModeCounts);
  ClearRows14To16(p);
}

void ShowManualWarning(Panel& p, const FilterDialogue& d) {
  PrintIn(p, kWarningColour, kWarningRow, kWarningColumn, d.warning);
}

void ShowFilterPicture(Panel& p, const FilterDialogue& d, const std::string& left,
                       const std::string& right) {
  ClearVfoBox(p);
  PrintIn(p, kBrightColour, kTitleRow, kBoxColumn, std::string(d.title) + cp437::kVertical);
  ShowPictureBars(p, {left, false}, {right, false});
}

void ShowPictureBars(Panel& p, PictureBar left, PictureBar right) {
  auto colour = [](const PictureBar& bar) { return bar.bright ? kBrightColour : kNormalColour; };
  // Blanked first because a new bar may be shorter: three blocks on the left fill only columns 58
  // to 60, and the old ones would still show at 53 to 57.
  Print(p, kBarRow, kBoxColumn, std::string(kBoxWidth, ' '));
  SetColour(p, colour(left));
  PrintEndingAt(p, kBarRow, kCentreColumn - 1, left.blocks);
  PrintIn(p, kBrightColour, kBarRow, kCentreColumn, std::string(1, cp437::kVertical));
  SetColour(p, colour(right));
  Print(p, kBarRow, kCentreColumn + 1, right.blocks);
  SetColour(p, kNormalColour);
}

void HighlightDialogueLegend(Panel& p, const FilterDialogue& d) {
  HighlightLegendWord(p, d.legend);
  SetColour(p, kBrightColour);
}

std::optional<LeadingDecimal> AskForPercentage(Panel& p, const FilterDialogue& d,
                                               std::string_view question) {
  // For VBT this is 18 + 12 + 31 = 61 characters against a question of 51, so it also wipes the
  // first ten columns of the rejected entry.
  const std::string retry = std::string(kRetryBlanksBefore, ' ') + std::string(kRetryWord) +
                            std::string(static_cast<std::size_t>(d.retry_blanks_after), ' ');
  for (;;) {
    Print(p, kPromptRow, kPromptColumn, question);
    const std::string entry =
        ReadLine(p, kPromptRow, kPromptColumn + static_cast<int>(question.size()));
    // Tested before the range, so an empty line cancels instead of counting as a refused
    // percentage.
    if (entry.empty()) return std::nullopt;
    const LeadingDecimal percent = ReadLeadingDecimal(entry);
    if (PercentageAccepted(percent)) {
      SetColour(p, kNormalColour);
      ClearRows14To16(p);  // the warning, the prompt and the typed text
      return percent;
    }
    Beep(p);
    Print(p, kPromptRow, kPromptColumn, retry);
    BusyWait(p, kRetryCounts);
  }
}

void LeaveFilterDialogue(Panel& p, const FilterDialogue& d) {
  SetColour(p, kNormalColour);
  ClearRows14To16(p);
  RestoreVfoBox(p);
  RestoreLegendWord(p, d.legend);
}

void FinishFilterSetting(Panel& p, const FilterDialogue& d, const std::string& command) {
  // The notice is chosen from the lock flags, so the handler must set its own flag before calling.
  ShowHeldNotice(p);
  RestoreLegendWord(p, d.legend);
  Send(p, command);
  BusyWait(p, kNewSettingCounts);  // the new picture stays up meanwhile
  RestoreVfoBox(p);
}

}  // namespace cat940
