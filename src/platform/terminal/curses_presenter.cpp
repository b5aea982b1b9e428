// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminal/curses_presenter.h"

#include <curses.h>
#include <sys/ioctl.h>

#include <utility>

#include "platform/break_request.h"
#include "platform/terminal/ending_signals.h"

namespace cat940 {

CursesPresenter::CursesPresenter(int output_fd, const CellColours& colours,
                                 std::function<void()> grid_seen_again)
    : output_fd_(output_fd), colours_(colours), grid_seen_again_(std::move(grid_seen_again)) {
  too_small_ = LINES < CellGrid::kRows || COLS < CellGrid::kColumns;
  if (too_small_) ShowSizeNotice();
}

void CursesPresenter::Present(const CellGrid& grid) {
  ThrowIfBreakRequested();
  if (closed_) return;
  if (TakeResizeNotice()) FollowWindowSize();
  if (too_small_) {
    // The rig may start or stop transmitting or scanning while the grid is hidden.
    if (CurrentNotice() != notice_shown_) ShowSizeNotice();
    return;
  }
  if (!whole_grid_due_ && grid.Version() == shown_version_) return;

  // A field with any changed cell is written whole, and the terminal's picture of its cells is
  // made unlike them, so that ncurses sends them all, not only the ones that differ.
  for (const GridField& field : grid.WholeFields()) {
    if (!whole_grid_due_ && !FieldChanged(grid, field)) continue;
    for (int column = field.column; column < field.column + field.width; ++column) {
      const Cell& cell = grid.At(field.row, column);
      DrawCell(field.row, column, cell);
      ForgetShownCell(field.row, column, cell);
      shown_[field.row - 1][column - 1] = cell;
    }
  }
  for (int row = 1; row <= CellGrid::kRows; ++row) {
    for (int column = 1; column <= CellGrid::kColumns; ++column) {
      const Cell& cell = grid.At(row, column);
      Cell& shown = shown_[row - 1][column - 1];
      if (whole_grid_due_ || cell != shown) {
        DrawCell(row, column, cell);
        shown = cell;
      }
    }
  }
  whole_grid_due_ = false;
  shown_version_ = grid.Version();
  ShowCursor(grid);
  wnoutrefresh(stdscr);
  doupdate();
}

void CursesPresenter::DrawCell(int row, int column, const Cell& cell) {
  const CellLook look = colours_.LookOf(cell);
  const wchar_t text[2] = {static_cast<wchar_t>(Cp437ToUnicode(cell.ch)), L'\0'};
  cchar_t glyph;
  setcchar(&glyph, text, look.attributes, look.pair, nullptr);
  // The last cell of the screen cannot move the cursor on; ncurses still keeps the character.
  mvwadd_wch(stdscr, row - 1, column - 1, &glyph);
}

bool CursesPresenter::FieldChanged(const CellGrid& grid, const GridField& field) const {
  for (int column = field.column; column < field.column + field.width; ++column) {
    if (grid.At(field.row, column) != shown_[field.row - 1][column - 1]) return true;
  }
  return false;
}

// ncurses keeps what it believes the terminal shows in curscr and sends only what differs from
// it: the cell is put there in a look no cell of the grid has, so that it counts as changed.
void CursesPresenter::ForgetShownCell(int row, int column, const Cell& cell) {
  const CellLook look = colours_.LookOf(cell);
  const wchar_t text[2] = {static_cast<wchar_t>(Cp437ToUnicode(cell.ch)), L'\0'};
  cchar_t unlike;
  setcchar(&unlike, text, look.attributes ^ A_INVIS, look.pair, nullptr);
  int y = 0, x = 0;
  getyx(curscr, y, x);
  mvwadd_wch(curscr, row - 1, column - 1, &unlike);
  wmove(curscr, y, x);
}

// The cursor stands at the grid's place for it, shown only while the operator types a line; a
// grid that gives no place leaves it wherever the last write left it.
void CursesPresenter::ShowCursor(const CellGrid& grid) {
  if (grid.CursorPlaced()) {
    leaveok(stdscr, FALSE);
    wmove(stdscr, grid.CursorRow() - 1, grid.CursorColumn() - 1);
  } else {
    leaveok(stdscr, TRUE);
  }
  const int visibility = grid.CursorShown() ? 1 : 0;
  if (visibility != cursor_visibility_) {
    curs_set(visibility);
    cursor_visibility_ = visibility;
  }
}

void CursesPresenter::FollowWindowSize() {
  winsize size{};
  if (ioctl(output_fd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    resize_term(size.ws_row, size.ws_col);
  const bool was_too_small = too_small_;
  too_small_ = LINES < CellGrid::kRows || COLS < CellGrid::kColumns;
  werase(stdscr);
  clearok(curscr, TRUE);  // the terminal may have kept or moved anything: paint it all afresh
  if (too_small_) {
    ShowSizeNotice();
  } else {
    whole_grid_due_ = true;
    if (was_too_small && grid_seen_again_) grid_seen_again_();
  }
}

std::vector<SizeNoticeLine> CursesPresenter::CurrentNotice() const {
  return SizeNotice(LINES, COLS, activity_ != nullptr ? activity_->Activity() : RigActivity{});
}

// Line after line from the top, each wrapped at the window's edge; what does not fit is cut.
// The notice changes seldom and is short: it is painted afresh each time.
void CursesPresenter::ShowSizeNotice() {
  notice_shown_ = CurrentNotice();
  werase(stdscr);
  clearok(curscr, TRUE);
  int row = 0;
  for (const SizeNoticeLine& line : notice_shown_) {
    if (row >= LINES) break;
    wattrset(stdscr, line.alert ? A_BOLD : A_NORMAL);
    mvwaddstr(stdscr, row, 0, line.text.c_str());
    row = getcury(stdscr) + 1;
  }
  wattrset(stdscr, A_NORMAL);
  wnoutrefresh(stdscr);
  doupdate();
}

void CursesBell::Beep() {
  if (!closed_) beep();
}

}  // namespace cat940
