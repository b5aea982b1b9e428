// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What shows the cell grid to the operator. The panel asks it to bring the picture up to date
// before every keyboard poll and every pause, so that the operator always sees the current grid.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/cell_grid.h"

namespace cat940 {

class Presenter {
 public:
  virtual ~Presenter() = default;
  virtual void Present(const CellGrid& grid) = 0;
  // False while something else stands in the grid's place (a notice that the terminal is too
  // small), as of the last Present: the operator cannot see what a key would do.
  virtual bool GridVisible() const { return true; }
  // A key the panel refused, and why ("lock is on"): the full screen shows nothing for it, a
  // presenter that speaks says it.
  virtual void Refused(std::string_view /*reason*/) {}
  // When the presenter has something to say even if the grid does not change (a value that
  // has stood still long enough): a wait ends by then. None: nothing due.
  virtual std::optional<std::int64_t> WakeAtMs() const { return std::nullopt; }
  // True while the grid shows only part of a reply: its frequency, with the VFO and the mode it
  // changes still to be drawn from the next reply. A presenter that speaks waits for the whole.
  virtual void PartShown(bool /*partial*/) {}
};

// What the rig is doing that the operator must not miss while the grid cannot be seen.
struct RigActivity {
  bool transmitting = false;
  bool memory_scan = false;
  bool program_scan = false;
  bool tuning = false;  // the antenna tuner's sequence
  bool operator==(const RigActivity&) const = default;
};

// Where a presenter learns the rig's activity, each time it brings the terminal up to date.
class RigActivitySource {
 public:
  virtual ~RigActivitySource() = default;
  virtual RigActivity Activity() const = 0;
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
