// SPDX-License-Identifier: GPL-3.0-or-later
#include <optional>
#include <string>
#include <utility>

#include "panel/operations.h"
#include "screen/screen_routines.h"

namespace cat940 {

namespace {

// With 80 columns a 25-character text starts at 1 + 55 / 2 = 28. The division drops the half, so
// an odd spare cell falls on the right. The text must fit in the row.
int NoticeColumn(std::string_view text) {
  return 1 + (CellGrid::kColumns - static_cast<int>(text.size())) / 2;
}

}  // namespace

void PrintNoticeLine(Panel& p, int row, std::string_view text) {
  PrintIn(p, kNoticeColour, row, NoticeColumn(text), text);
}

void ShowPassingNotice(Panel& p, int row, std::string_view text) {
  // There is one slot for a passing notice; filling it again without this would lose the row and
  // text needed to blank the old one.
  PutAwayPassingNotice(p);
  PrintNoticeLine(p, row, text);
  p.passing_notice = Panel::PassingNotice{row, std::string(text), p.clock.NowMs() + kPassingNoticeMs};
}

void KeepPassingNoticeCurrent(Panel& p) {
  if (p.passing_notice && p.clock.NowMs() >= p.passing_notice->until_ms) PutAwayPassingNotice(p);
}

void PutAwayPassingNotice(Panel& p) {
  if (!p.passing_notice) return;
  // The slot is emptied before any return below, so a notice is dealt with once, whether or not it
  // is blanked.
  const Panel::PassingNotice notice = *std::exchange(p.passing_notice, std::nullopt);
  const int column = NoticeColumn(notice.text);
  const int length = static_cast<int>(notice.text.size());
  // One changed cell is enough to leave the whole stretch alone.
  if (p.screen.Text(notice.row, column, length) != notice.text) return;
  // Saved and put back below, so that the caller's next text keeps its colours.
  const int colour = p.screen.Colour(), background = p.screen.Background();
  SetColour(p, 7);
  Print(p, notice.row, column, std::string(notice.text.size(), ' '));
  SetColour(p, colour, background);
}

namespace {

// Blanks in the colour in force. Printing is no step boundary, so reception never cuts a
// clearer short.
void Blank(Panel& p, int row, int column, int count) {
  Print(p, row, column, std::string(static_cast<std::size_t>(count), ' '));
}

}  // namespace

void ClearRows14To17(Panel& p) {
  for (int row = 14; row <= 17; ++row) Blank(p, row, 1, 79);
}

void ClearRows14To16(Panel& p) {
  for (int row = 14; row <= 16; ++row) Blank(p, row, 1, 80);
}

void ClearRow17(Panel& p) { Blank(p, 17, 1, 79); }

// The grid never scrolls, so a full row 25 is safe.
void ClearRow25(Panel& p) { Blank(p, 25, 1, 80); }

// Columns 53 to 69 are the inside of the box; its sides at 52 and 70 stay.
void ClearVfoBox(Panel& p) {
  Blank(p, 4, 53, 17);
  Blank(p, 5, 53, 17);
}

}  // namespace cat940
