// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>

#include "platform/cell_grid.h"

namespace cat940::fuzz {

// Gives the fuzz targets their failure exit, their scripted arrivals and their screen checks.
// FUZZ_CHECK hands a false condition to Broken, which never returns; AtStepBoundary feeds the
// chunks through the same trimming that CheckScreen then holds the panel to.
void Broken(std::string_view what, const char* file, int line) {
  std::fprintf(stderr, "invariant broken: %.*s (%s:%d)\n", static_cast<int>(what.size()),
               what.data(), file, line);
  std::abort();
}

void AppendToReplyBuffer(Panel& p, std::string_view chunk) {
  p.ReplyBuffer += chunk;
  // The oldest characters go first: 45 held plus a chunk of 10 makes 55, so the first 5 are
  // dropped.
  if (p.ReplyBuffer.size() > 50) p.ReplyBuffer.erase(0, p.ReplyBuffer.size() - 50);
}

void ScriptedReplies::AtStepBoundary(Panel& p) {
  // An empty chunk still uses up its step; after the last one the line stays silent.
  if (next < chunks.size()) AppendToReplyBuffer(p, chunks[next++]);
}

void CheckScreen(const Panel& p, bool colour_seven_in_force) {
  FUZZ_CHECK(p.screen.StrayWrites() == 0);
  FUZZ_CHECK(p.screen.WritesPastColumn80() == 0);
  if (colour_seven_in_force) FUZZ_CHECK(p.screen.Colour() == 7 && p.screen.Background() == 0);
  FUZZ_CHECK(p.ReplyBuffer.size() <= 50);
}

void CheckGrid(const Panel& p) {
  for (int row = 1; row <= CellGrid::kRows; ++row) {
    FUZZ_CHECK(p.screen.RowText(row).size() == static_cast<std::size_t>(CellGrid::kColumns));
    for (int column = 1; column <= CellGrid::kColumns; ++column) {
      const Cell& cell = p.screen.At(row, column);
      FUZZ_CHECK(cell.foreground <= 15 && cell.background <= 7);
    }
  }
}

}  // namespace cat940::fuzz
