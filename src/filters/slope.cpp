// SPDX-License-Identifier: GPL-3.0-or-later
// F2: the low and high slope filters, in side band; Ctrl-C: the VBT and slope controls given
// back to the transceiver's front panel.

#include <optional>
#include <string>
#include <string_view>

#include "entry/key_prompt.h"
#include "filters/filter_dialogue.h"
#include "filters/filter_keys.h"
#include "filters/filter_setting.h"
#include "filters/held_controls.h"
#include "link/formats.h"
#include "panel/operations.h"
#include "screen/screen_routines.h"

namespace cat940 {
namespace {

constexpr FilterDialogue kSlope{
    {15, 10, "Slope tuning is only available during Side Band operation!"},
    "If the SLOPE control has been operated manually, the display may not be correct.",
    "SLOPE   ",
    LegendWord::kSlope,
    34,
};
constexpr ScreenText kSideQuestion{16, 20, "Adjust the LOW or HIGH SLOPE (H/L)? "};

// The two slopes: the left and the right half of the picture.
struct Slope {
  char key;
  std::string_view question;
  std::string PanelState::*bar;
  std::string (*command)(int setting);
};
constexpr Slope kLowSlope{'L', "What percentage of LOW SLOPE tuning do you wish (1-100%) ? ",
                          &PanelState::LowSlopeBar, SlopeLowCommand};
constexpr Slope kHighSlope{'H', "What percentage of HIGH SLOPE tuning do you wish (1-100%) ? ",
                           &PanelState::HighSlopeBar, SlopeHighCommand};

// LSB and USB are the mode codes 1 and 2.
constexpr int kHighestSideBandMode = 2;

// The slope the operator picks, or none after Esc or the time-out; any other key is a beep and
// the question again.
const Slope* AskForSlope(Panel& p) {
  for (;;) {
    HighlightDialogueLegend(p, kSlope);
    AskForKey(p, kSideQuestion.row, kSideQuestion.column, kSideQuestion.text);
    if (LeavesPrompt(p.KeyText)) return nullptr;
    for (const Slope* slope : {&kLowSlope, &kHighSlope}) {
      if (IsKey(p.KeyText, slope->key)) return slope;
    }
    Beep(p);
  }
}

}  // namespace

// cat940's dispatch holds F2 back while a scan runs; the demo's handler refuses it itself.
bool SetSlopeRefused(const Panel& p) { return p.demo() && (p.MemScanOn || p.ProgScanOn); }

void SetSlope(Panel& p) {
  if (SetSlopeRefused(p)) return;
  if (p.ModeCode > kHighestSideBandMode) {
    ShowWrongMode(p, kSlope);
    return;
  }
  if (!p.SlopeLocked) {
    ShowManualWarning(p, kSlope);
    p.LowSlopeBar = p.HighSlopeBar = ShadeBar(kFullBarBlocks);
  }
  ShowFilterPicture(p, kSlope, p.LowSlopeBar, p.HighSlopeBar);
  const Slope* slope = AskForSlope(p);
  std::optional<LeadingDecimal> percent;
  if (slope) percent = AskForPercentage(p, kSlope, slope->question);
  if (!percent) {
    LeaveFilterDialogue(p, kSlope);
    return;
  }
  p.SlopeLocked = true;
  p.*(slope->bar) = ShadeBar(BlockCount(*percent));
  ShowPictureBars(p, {p.LowSlopeBar, slope == &kLowSlope}, {p.HighSlopeBar, slope == &kHighSlope});
  FinishFilterSetting(p, kSlope, slope->command(FilterSettingFor(*percent)));
}

// cat940's dispatch passes Ctrl-C during a scan, as every one-character key; the demo refuses it
// then.
bool ReleaseControlsRefused(const Panel& p) {
  return p.TransmitOn || (p.demo() && (p.MemScanOn || p.ProgScanOn));
}

void ReleaseControls(Panel& p) {
  if (ReleaseControlsRefused(p)) return;
  ForgetHeldControls(p);
  ClearRow25(p);  // the notice that the panel held a control
  Send(p, kControlsNormalCommand);
}

}  // namespace cat940
