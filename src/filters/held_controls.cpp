// SPDX-License-Identifier: GPL-3.0-or-later
#include "filters/held_controls.h"

#include <string_view>

#include "panel/operations.h"

namespace cat940 {
namespace {

// Tells the operator which controls the panel holds and forgets them on release, working from the
// two lock flags in Panel that the filter handlers set.
constexpr int kNoticeRow = 25, kNoticeColumn = 3, kNoticeColour = 13;
constexpr std::string_view kVbtHeld =
    "The VBT TUNE CONTROL is locked. Use ^C to return to normal operation.";
constexpr std::string_view kSlopeHeld =
    "The SLOPE TUNE CONTROL is locked. Use ^C to return to normal operation.";
constexpr std::string_view kBothHeld =
    "Both the VBT and SLOPE TUNE CTRL'S are locked. Use ^C to return to normal.";

}  // namespace

// The grid never scrolls and the notices end before column 80, so row 25 stays where it is.
void ShowHeldNotice(Panel& p) {
  // Both flags are tested first, or the VBT text would hide a held slope. The last case is taken
  // without a test, so at least one flag must be set.
  const std::string_view notice = p.VbtLocked && p.SlopeLocked ? kBothHeld
                                  : p.VbtLocked                ? kVbtHeld
                                                               : kSlopeHeld;
  PrintIn(p, kNoticeColour, kNoticeRow, kNoticeColumn, notice);
}

// Changes only the panel's memory; ReleaseControls clears the notice and sends the command itself.
void ForgetHeldControls(Panel& p) {
  p.VbtLocked = false;
  p.SlopeLocked = false;
  p.VbtBar.clear();
  p.LowSlopeBar.clear();
  p.HighSlopeBar.clear();
}

}  // namespace cat940
