#pragma once
// What shows the cell grid to the operator. The panel asks it to bring the picture up to date
// before every keyboard poll and every pause, so that the operator always sees the current grid.

#include "platform/cell_grid.h"

namespace cat940 {

class Presenter {
 public:
  virtual ~Presenter() = default;
  virtual void Present(const CellGrid& grid) = 0;
};

// For tests and for runs without a terminal: the grid is read directly.
class NoPresenter final : public Presenter {
 public:
  void Present(const CellGrid&) override {}
};

class Bell {
 public:
  virtual ~Bell() = default;
  virtual void Beep() = 0;
};

// Counts the beeps, for tests.
class CountingBell final : public Bell {
 public:
  void Beep() override { ++beeps; }
  int beeps = 0;
};

}  // namespace cat940
