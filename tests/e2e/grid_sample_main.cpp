// SPDX-License-Identifier: GPL-3.0-or-later
// A small program of the test suite: shows a known grid through the terminal presenter, counts
// the time going by on row 14 and describes each key on row 12, for the tmux test of the
// terminal layer. "q" ends it normally, "x" with a fatal error, "b" rings the bell.

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/break_request.h"
#include "platform/cell_grid.h"
#include "platform/terminal/terminal_session.h"

namespace {

using cat940::CellGrid;

void DrawSample(CellGrid& grid) {
  grid.SetColour(13);
  grid.Write(1, 1, "GRID SAMPLE");
  grid.SetColour(7);
  grid.Write(2, 1, "\xda\xc4\xc4\xc4\xc4\xc2\xc4\xc4\xc4\xc4\xbf");
  grid.Write(3, 1, "\xb3 BOX\xb3    \xb3");
  grid.Write(4, 1, "\xc0\xc4\xc4\xc4\xc4\xc1\xc4\xc4\xc4\xc4\xd9");
  grid.Write(6, 1, "SHADES \xb0\xb1\xb2\xdb");
  const struct {
    int column;
    int colour;
    const char* text;
  } colours[] = {{1, 7, "WHITE"}, {10, 15, "BRIGHT"}, {20, 13, "MAGENTA"}, {30, 14, "YELLOW"},
                 {40, 30, "BLINK"}};
  for (const auto& c : colours) {
    grid.SetColour(c.colour);
    grid.Write(8, c.column, c.text);
  }
  grid.SetColour(0, 7);
  grid.Write(25, 23, "  PROMPT  ");
  grid.SetColour(7);
  grid.Write(25, 70, "Vers. 1.3");
  grid.Write(25, 80, "#");
}

std::string Describe(const std::string& key) {
  std::string text;
  for (unsigned char ch : key) text += (text.empty() ? "" : ";") + std::to_string(ch);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    cat940::TerminalSession terminal;
    if (argc > 1) std::ofstream(argv[1]) << getpid() << "\n";
    CellGrid grid;
    DrawSample(grid);
    try {
      for (long polls = 0;; ++polls) {
        grid.Write(14, 1, "TICK " + std::to_string(polls / 10));
        terminal.presenter().Present(grid);
        const std::string key = terminal.keyboard().ReadKey(10);
        if (key.empty()) continue;
        if (key == "q") {
          terminal.Restore({"grid sample: normal end"});
          return 0;
        }
        if (key == "x") throw std::runtime_error("sample failure");
        if (key == "b") terminal.bell().Beep();
        grid.Write(12, 1, "KEY " + Describe(key) + " .        ");
      }
    } catch (const cat940::ProgramBreak&) {
      terminal.Restore({"grid sample: break"});
      return 3;
    } catch (const std::exception& e) {
      terminal.Restore({std::string("grid sample: fatal: ") + e.what()});
      return 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "grid sample: %s\n", e.what());
    return 2;
  }
}
