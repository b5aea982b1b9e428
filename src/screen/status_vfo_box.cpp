// SPDX-License-Identifier: GPL-3.0-or-later
// The VFO box: two lines, "V-A" and "V-B", each with the VFO's frequency and mode tag. In VFO
// operation the VFO in use is on row 5; in the memory function the VFO last in use is on row 4.

#include <string>
#include <string_view>

#include "panel/operations.h"
#include "screen/status_display.h"

namespace cat940 {
namespace {

// A VFO the panel knows nothing of (its record did not come) has a blank line, not what the
// line showed before.
constexpr std::string_view kNoText = "          ", kNoModeTag = "   ";

void DrawVfoLine(Panel& p, int row, char vfo) {
  const bool a = vfo == 'A';
  const std::string& text = a ? p.VfoAText : p.VfoBText;
  const std::string& tag = a ? p.VfoAModeTag : p.VfoBModeTag;
  Print(p, row, kVfoBoxLabelColumn, std::string("V-") + vfo);
  PrintEndingAt(p, row, kVfoBoxTextEndColumn, text.empty() ? kNoText : std::string_view(text));
  Print(p, row, kVfoBoxModeTagColumn, tag.empty() ? kNoModeTag : std::string_view(tag));
}

// The VFO on the upper line, or 0 when the box is to stay as it is.
char UpperVfo(const Panel& p) {
  if (p.MemoryModeOn || p.MemScanOn) {
    if (p.BoxVfo == 1) return 'B';
    if (p.BoxVfo == 0) return 'A';
    return 0;
  }
  if (p.FunctionCode == 1) return 'A';
  if (p.FunctionCode == 0) return 'B';
  return 0;
}

}  // namespace

void DrawVfoBox(Panel& p) {
  const char upper = UpperVfo(p);
  if (upper == 0) return;
  DrawVfoLine(p, kVfoBoxUpperRow, upper);
  DrawVfoLine(p, kVfoBoxLowerRow, upper == 'A' ? 'B' : 'A');
}

}  // namespace cat940
