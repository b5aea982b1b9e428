#pragma once
// Shows the cell grid on the terminal through ncurses. Only the cells that changed since the
// last picture are written into stdscr, and ncurses sends only what differs on the terminal;
// an unchanged grid (same Version) costs a comparison. A terminal smaller than the grid shows a
// plain message instead until it is large enough again; after a resize the whole grid is drawn.

#include <array>
#include <cstdint>
#include <string>

#include "platform/presenter.h"
#include "platform/terminal/cell_colours.h"

namespace cat940 {

class CursesPresenter final : public Presenter {
 public:
  CursesPresenter(int output_fd, const CellColours& colours);

  void Present(const CellGrid& grid) override;

  // After the terminal was given back: no more drawing.
  void Close() { closed_ = true; }

  // The text shown while the terminal is too small.
  static std::string SizeMessage(int rows, int columns);

 private:
  void FollowWindowSize();
  void ShowSizeMessage();
  void DrawCell(int row, int column, const Cell& cell);
  void ShowCursor(const CellGrid& grid);

  int output_fd_;
  const CellColours& colours_;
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
