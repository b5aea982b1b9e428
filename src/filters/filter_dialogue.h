// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dialogue the VBT and the slope handlers share: the mode message, the warning, the passband
// picture in the VFO box, the percentage prompt with its retries, and the end of the dialogue.
// What differs between the two controls is data (FilterDialogue).

#include <optional>
#include <string>
#include <string_view>

#include "entry/leading_decimal.h"
#include "panel/panel.h"
#include "screen/layout.h"

namespace cat940 {

struct ScreenText {
  int row;
  int column;
  std::string_view text;
};

struct FilterDialogue {
  ScreenText wrong_mode;     // shown for a while outside the modes the control works in
  std::string_view warning;  // at (14, 1) while the panel does not hold the control yet
  std::string_view title;    // row 4 of the picture, up to the centre line
  LegendWord legend;         // bright while the dialogue runs
  int retry_blanks_after;    // the retry text covers the prompt and the start of the entry
};

// One half of the picture's lower row, bright or in the normal colour.
struct PictureBar {
  const std::string& blocks;
  bool bright;
};

// The mode message for 1500 counts, then rows 14 to 16 blank again.
void ShowWrongMode(Panel& p, const FilterDialogue& d);
// The warning that the picture may not match a knob turned by hand.
void ShowManualWarning(Panel& p, const FilterDialogue& d);
// The picture in place of the VFO box: the title and the centre line on row 4, the two bars
// in the normal colour on row 5 on either side of the bright centre line.
void ShowFilterPicture(Panel& p, const FilterDialogue& d, const std::string& left,
                       const std::string& right);
// Row 5 of the picture drawn again: the left bar ending at column 60, the bright centre line at
// 61, the right bar from 62.
void ShowPictureBars(Panel& p, PictureBar left, PictureBar right);
// The legend word bright; the prompts and the typed text that follow stay bright too.
void HighlightDialogueLegend(Panel& p, const FilterDialogue& d);
// Asks the question at (16, 10) and reads a line until it holds an accepted percentage (each
// refused one: a beep and the retry text for 2000 counts). An accepted percentage clears rows
// 14 to 16; an empty line gives nothing and leaves them to LeaveFilterDialogue.
std::optional<LeadingDecimal> AskForPercentage(Panel& p, const FilterDialogue& d,
                                               std::string_view question);
// Nothing sent: rows 14 to 16 blank, the VFO box back, the legend word normal.
void LeaveFilterDialogue(Panel& p, const FilterDialogue& d);
// After a new setting: the notice on row 25, the legend word normal, the command sent, the new
// picture left up for 2000 counts, then the VFO box back.
void FinishFilterSetting(Panel& p, const FilterDialogue& d, const std::string& command);

}  // namespace cat940
