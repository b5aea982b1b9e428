// cat940demo: the TS-940S control panel against the built-in simulated transceiver, with its
// canned memories and VFOs. No radio and no serial port are needed.

#include <cstdio>
#include <cstring>
#include <exception>

#include "apps/support/panel_on_terminal.h"
#include "demo/simulated_transceiver.h"

namespace {

constexpr int kUsageError = 2;

constexpr const char* kUsage =
    "Usage: cat940demo [--help | --version]\n"
    "\n"
    "The Kenwood TS-940S control panel working against a built-in simulated\n"
    "transceiver with canned memory contents. It needs no radio and no serial port.\n"
    "Run it in a terminal of at least 80x25. Press any key at the title screen,\n"
    "Q to quit, Ctrl-\\ to end at once.\n";

int RunDemo() {
  cat940::SimulatedTransceiver transceiver;
  return cat940::RunPanelOnTerminal(cat940::Program::kDemo, transceiver,
                                    [&](cat940::Panel& panel) { panel.simulation = &transceiver; });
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
