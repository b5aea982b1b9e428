// SPDX-License-Identifier: GPL-3.0-or-later
// The mode: ModeTag, the mode column at column 23 and the tag in the VFO box.

#include <array>
#include <string>
#include <string_view>

#include "link/formats.h"
#include "panel/operations.h"
#include "screen/status_display.h"

namespace cat940 {
namespace {

struct ModeColumnEntry {
  int mode_code;
  int row;
  std::string_view name;
};

constexpr int kModeColumn = 23;
// The column lists the modes in the operator's order (AM above FM), not by code.
constexpr std::array<ModeColumnEntry, 6> kModeColumnEntries = {{
    {1, 7, "LSB"}, {2, 8, "USB"}, {3, 9, "CW"}, {5, 10, "AM"}, {4, 11, "FM"}, {6, 12, "FSK"},
}};

}  // namespace

void ShowMode(Panel& p) {
  if (const std::string_view tag = ModeTagFor(p.ModeCode); !tag.empty()) p.ModeTag = tag;
  for (const ModeColumnEntry& entry : kModeColumnEntries) {
    const bool shown = entry.mode_code == p.ModeCode;
    Print(p, entry.row, kModeColumn,
          shown ? std::string(entry.name) : std::string(entry.name.size(), ' '));
  }
  if (p.StartupPasses > 2 && !p.MemScanOn && !p.MemoryModeOn)
    Print(p, kFrequencyFieldRow, kVfoBoxModeTagColumn, p.ModeTag);
  p.SkipVfoBoxUpdate = false;
}

}  // namespace cat940
