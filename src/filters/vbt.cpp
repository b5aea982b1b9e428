// SPDX-License-Identifier: GPL-3.0-or-later
// F4: the width of the receive passband with the transceiver's VBT control, in CW and FSK.

#include <optional>
#include <string_view>

#include "filters/filter_dialogue.h"
#include "filters/filter_keys.h"
#include "filters/filter_setting.h"
#include "link/formats.h"

namespace cat940 {
namespace {

constexpr FilterDialogue kVbt{
    {15, 15, "VBT tuning is only operational in the CW or FSK modes!"},
    "If the VBT control has been operated manually, the display may not be correct.",
    "VBT     ",
    LegendWord::kVbt,
    31,
};
constexpr std::string_view kQuestion = "What percentage of bandpass do you wish (1-100%) ? ";

constexpr int kCw = 3, kFsk = 6;

}  // namespace

// cat940's dispatch holds F4 back while a scan runs; the demo's handler refuses it itself.
bool SetVbtRefused(const Panel& p) { return p.demo() && (p.MemScanOn || p.ProgScanOn); }

void SetVbt(Panel& p) {
  if (SetVbtRefused(p)) return;
  if (p.ModeCode != kCw && p.ModeCode != kFsk) {
    ShowWrongMode(p, kVbt);
    return;
  }
  if (!p.VbtLocked) {
    p.VbtBar = ShadeBar(kFullBarBlocks);
    ShowManualWarning(p, kVbt);
  }
  ShowFilterPicture(p, kVbt, p.VbtBar, p.VbtBar);
  HighlightDialogueLegend(p, kVbt);
  const std::optional<LeadingDecimal> percent = AskForPercentage(p, kVbt, kQuestion);
  if (!percent) {
    LeaveFilterDialogue(p, kVbt);
    return;
  }
  p.VbtLocked = true;
  p.VbtBar = ShadeBar(BlockCount(*percent));
  ShowPictureBars(p, {p.VbtBar, true}, {p.VbtBar, true});
  FinishFilterSetting(p, kVbt, VbtCommand(FilterSettingFor(*percent)));
}

}  // namespace cat940
