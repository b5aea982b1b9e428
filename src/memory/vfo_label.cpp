// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory/vfo_label.h"

#include "panel/operations.h"

namespace cat940 {
namespace {

constexpr int kLabelRow = 4, kLabelColumn = 25;
constexpr int kBankWordColumn = 32;     // "BANK" of "MEMORY BANK "
constexpr int kChannelWordColumn = 39;  // "CH" of " CH "

}  // namespace

void ShowSavedVfoLabel(Panel& p, int prefix_colour, int letter_colour) {
  PrintIn(p, prefix_colour, kLabelRow, kLabelColumn, " VFO-");
  PrintIn(p, letter_colour, kLabelRow, kLabelColumn + 5, p.SavedVfoLetter);
  Print(p, kLabelRow, kBankWordColumn, "    ");
  Print(p, kLabelRow, kChannelWordColumn, "  ");
}

}  // namespace cat940
