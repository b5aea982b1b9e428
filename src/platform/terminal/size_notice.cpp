// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminal/size_notice.h"

#include "platform/cell_grid.h"

namespace cat940 {
namespace {

// Builds the text shown in place of the grid: SizeNotice walks a table whose rows pair a
// RigActivity flag, held as a member pointer, with the sentence to show while it is set.
struct ActivityLine {
  bool RigActivity::*on;
  const char* text;
};

constexpr ActivityLine kActivityLines[] = {
    {&RigActivity::transmitting, "The transceiver is TRANSMITTING."},
    {&RigActivity::memory_scan, "A memory scan is running."},
    {&RigActivity::program_scan, "A program scan is running."},
    {&RigActivity::tuning, "The antenna tuner is tuning."},
};

constexpr const char* kKeysLine =
    "Until then no key acts, except Q where it quits the panel; Ctrl-\\ ends the program.";

}  // namespace

std::vector<SizeNoticeLine> SizeNotice(int rows, int columns, const RigActivity& activity) {
  std::vector<SizeNoticeLine> lines{
      {"The panel needs at least " + std::to_string(CellGrid::kColumns) + " x " +
           std::to_string(CellGrid::kRows) + " characters; this window has " +
           std::to_string(columns) + " x " + std::to_string(rows) + ".",
       false}};
  for (const ActivityLine& a : kActivityLines) {
    // With transmitting and tuning set, the notice has four lines, the middle two of them alerts.
    if (activity.*a.on) lines.push_back({a.text, true});
  }
  // Being last, this line is lost before any alert when the window is too short.
  lines.push_back({kKeysLine, false});
  return lines;
}

}  // namespace cat940
