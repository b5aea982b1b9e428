// cat940demo: the TS-940S control panel against the built-in simulated transceiver, with its
// canned memories and VFOs. No radio and no serial port are needed.

#include <cstdio>
#include <cstring>
#include <exception>

#include "demo/simulated_transceiver.h"
#include "panel/failures.h"
#include "panel/panel.h"
#include "panel/program.h"
#include "platform/break_request.h"
#include "platform/clock.h"
#include "platform/terminal/terminal_session.h"

namespace {

constexpr int kUsageError = 2;
// Ended by the break key or a signal.
constexpr int kBreakStatus = 130;

constexpr const char* kUsage =
    "Usage: cat940demo [--help | --version]\n"
    "\n"
    "The Kenwood TS-940S control panel working against a built-in simulated\n"
    "transceiver with canned memory contents. It needs no radio and no serial port.\n"
    "Run it in a terminal of at least 80x25. Press any key at the title screen,\n"
    "Q to quit, Ctrl-\\ to end at once.\n";

int RunDemo() {
  cat940::SystemClock clock;
  cat940::SimulatedTransceiver transceiver;
  cat940::TerminalSession terminal;
  cat940::Panel panel(cat940::Program::kDemo,
                      cat940::Platform{terminal.keyboard(), clock, terminal.presenter(),
                                       terminal.bell()},
                      transceiver);
  panel.simulation = &transceiver;

  int status = 0;
  try {
    status = cat940::RunPanel(panel);
  } catch (const cat940::ProgramBreak&) {
    status = kBreakStatus;
  } catch (const cat940::ProgramEnd& end) {
    status = end.exit_status;
  }
  terminal.Restore(panel.closing_messages);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::puts("cat940demo 1.3");
    return 0;
  }
  if (argc > 1) {
    std::fprintf(stderr, "cat940demo: unexpected argument '%s'\n", argv[1]);
    std::fputs(kUsage, stderr);
    return kUsageError;
  }
  try {
    return RunDemo();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "cat940demo: %s\n", e.what());
    return 1;
  }
}
