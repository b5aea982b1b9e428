// SPDX-License-Identifier: GPL-3.0-or-later
// FreqText, the frequency as shown: megahertz, point, three kilohertz digits, point, two digits
// of tens of hertz, with leading blanks to 10 characters from 1 MHz up and 9 below.

#include <string>

#include "link/formats.h"
#include "panel/operations.h"
#include "screen/status_display.h"

namespace cat940 {
namespace {

constexpr int kFreqDigitsLength = 7;

// The number shown: FreqDigits in units of 10 Hz. The demonstration imitates the transceiver's
// display, which shows the receive frequency shifted by RIT and the transmit frequency by XIT.
long long ShownTensOfHertz(const Panel& p) {
  long long value = DecimalValue(p.FreqDigits.substr(0, kFreqDigitsLength));
  const bool offset_shown = (p.RitOn && !p.TransmitOn) || (p.XitOn && p.TransmitOn);
  if (p.demo() && offset_shown) value += p.OffsetValue / 10;
  return value < 0 ? 0 : value;
}

}  // namespace

void FormatFrequency(Panel& p) {
  const long long n = ShownTensOfHertz(p);
  const long long megahertz = n / 100000;
  // Kilohertz and hertz digits as characters 3-5 and 6-7 of the seven-digit form.
  std::string text = megahertz > 0 ? " " + std::to_string(megahertz) + "." : " ";
  text += ZeroPadded((n / 100) % 1000, 3) + "." + ZeroPadded(n % 100, 2);
  if (text.size() == 9) text.insert(0, 1, ' ');
  if (text.size() == 7) text.insert(0, 2, ' ');
  p.FreqText = text;
}

std::string FormattedFrequency(Panel& p, const std::string& freq_digits) {
  const std::string shown_digits = p.FreqDigits;
  const std::string shown_text = p.FreqText;
  p.FreqDigits = freq_digits;
  FormatFrequency(p);
  std::string text = p.FreqText;
  p.FreqDigits = shown_digits;
  p.FreqText = shown_text;
  return text;
}

void PrintEndingAt(Panel& p, int row, int last_column, std::string_view text) {
  Print(p, row, last_column + 1 - static_cast<int>(text.size()), text);
}

void ShowFrequencyField(Panel& p) {
  SetColour(p, kFrequencyFieldColour);
  PrintEndingAt(p, kFrequencyFieldRow, kFrequencyFieldEndColumn, p.FreqText);
  SetColour(p, 7);
  // A prompt keeps the cursor at its answer while a reply redraws the field.
  const CellGrid& grid = p.screen;
  if (!grid.CursorShown() && (!grid.CursorPlaced() || grid.CursorRow() == kFrequencyFieldRow))
    RestCursorOnFrequencyField(p);
}

void RestCursorOnFrequencyField(Panel& p) {
  const std::size_t digit = p.FreqText.find_first_not_of(' ');
  const int width = static_cast<int>(p.FreqText.size());
  const int first = kFrequencyFieldEndColumn - width + 1;
  p.screen.PlaceCursor(kFrequencyFieldRow,
                       digit == std::string::npos ? first : first + static_cast<int>(digit));
}

}  // namespace cat940
