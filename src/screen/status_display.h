// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The status display: decoding the slices of the status reply into the transceiver's status and
// redrawing every indicator that depends on them.

#include <string>
#include <string_view>

#include "panel/panel.h"

namespace cat940 {

void DecodeFlags(Panel& p);        // from FlagsField
void DecodeStatusField(Panel& p);  // from StatusField
void ShowMode(Panel& p);           // ModeTag and the mode column from ModeCode
void FormatFrequency(Panel& p);    // FreqText from FreqDigits
// The shown form of seven frequency digits, as FormatFrequency makes it; FreqDigits and FreqText
// stay as they are.
std::string FormattedFrequency(Panel& p, const std::string& freq_digits);
void DrawVfoBox(Panel& p);         // the two lines of the VFO box

// Where FreqText is shown: it always ends at a fixed column, so its shorter form below 1 MHz
// leaves the blank before it alone.
inline constexpr int kFrequencyFieldRow = 5;
inline constexpr int kFrequencyFieldColour = 13;
inline constexpr int kFrequencyFieldEndColumn = 36;  // in the frequency box
inline constexpr int kVfoBoxTextEndColumn = 65;      // in the VFO box, before the mode tag
inline constexpr int kVfoBoxModeTagColumn = 66;
inline constexpr int kVfoBoxLabelColumn = 53;  // "V-A", "V-B"
inline constexpr int kVfoBoxUpperRow = 4, kVfoBoxLowerRow = 5;
inline constexpr int kFrequencyFieldWidth = 10;  // FreqText's width
namespace status_place {
// The label row above the frequency: "VFO-A" or "MEMORY BANK", the bank and the channel.
inline constexpr int kLabelRow = 4, kLabelColumn = 25;
inline constexpr int kBankColumn = 37, kChannelColumn = 42;
// The offset in kilohertz, "-0.125" or " 0.125".
inline constexpr int kOffsetRow = 5, kOffsetColumn = 45, kOffsetWidth = 6;
}  // namespace status_place

// FreqText in the main frequency field: colour 13, ending at column 36 of row 5; then colour 7.
// A cursor that rests on the field, or has no place, is put on its first digit.
void ShowFrequencyField(Panel& p);
// The cursor on the frequency field's first digit, where the operator's attention goes back
// after a key's work and a prompt.
void RestCursorOnFrequencyField(Panel& p);

// Writes text on row so that its last character falls on last_column, in the colour in force.
void PrintEndingAt(Panel& p, int row, int last_column, std::string_view text);

}  // namespace cat940
