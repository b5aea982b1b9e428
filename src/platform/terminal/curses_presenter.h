// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shows the cell grid on the terminal through ncurses. Only the cells that changed since the
// last picture are written into stdscr, and ncurses sends only what differs on the terminal,
// except that a whole field of the grid (GridField) goes out whole when any of its cells changed;
// an unchanged grid (same Version) costs a comparison. A terminal smaller than the grid shows a
// plain notice instead until it is large enough again (platform/terminal/size_notice.h), kept
// up to date with the rig's activity; after a resize the whole grid is drawn.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/presenter.h"
#include "platform/terminal/cell_colours.h"
#include "platform/terminal/size_notice.h"

namespace cat940 {

class CursesPresenter final : public Presenter {
 public:
  // grid_seen_again: called when the grid comes back after the notice, before it is drawn.
  CursesPresenter(int output_fd, const CellColours& colours,
                  std::function<void()> grid_seen_again = {});

  void Present(const CellGrid& grid) override;
  bool GridVisible() const override { return !too_small_; }

  // The notice tells what this source reports; without one it tells only the sizes.
  void TellActivityFrom(const RigActivitySource* source) { activity_ = source; }

  // After the terminal was given back: no more drawing.
  void Close() { closed_ = true; }

 private:
  void FollowWindowSize();
  std::vector<SizeNoticeLine> CurrentNotice() const;
  void ShowSizeNotice();
  void DrawCell(int row, int column, const Cell& cell);
  bool FieldChanged(const CellGrid& grid, const GridField& field) const;
  void ForgetShownCell(int row, int column, const Cell& cell);
  void ShowCursor(const CellGrid& grid);

  int output_fd_;
  const CellColours& colours_;
  std::function<void()> grid_seen_again_;
  const RigActivitySource* activity_ = nullptr;
  std::vector<SizeNoticeLine> notice_shown_;
  std::array<std::array<Cell, CellGrid::kColumns>, CellGrid::kRows> shown_{};
  std::uint64_t shown_version_ = 0;
  bool whole_grid_due_ = true;
  bool too_small_ = false;
  bool closed_ = false;
  int cursor_visibility_ = 0;  // the session starts with the cursor hidden
};

class CursesBell final : public Bell {
 public:
  void Beep() override;
  void Close() { closed_ = true; }

 private:
  bool closed_ = false;
};

}  // namespace cat940
