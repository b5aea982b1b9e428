// cat940demo: the TS-940S control panel against the built-in simulated transceiver, with its
// canned memories and VFOs. No radio and no serial port are needed.

#include <cstdio>
#include <cstring>
#include <exception>

#include "apps/cat940_version.h"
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
    "Q to quit, Ctrl-\\ to end at once.\n"
    "\n"
    "Options:\n"
    "  -h, --help     print this text and exit\n"
    "      --version  print the version and exit\n"
    "\n"
    "The keys and how they differ from cat940 are described in cat940demo(1).\n";

constexpr const char* kUsageHint =
    "Usage: cat940demo [--help | --version]\n"
    "Try 'cat940demo --help' for more information.\n";

int RunDemo() {
  cat940::SimulatedTransceiver transceiver;
  return cat940::RunPanelOnTerminal(cat940::Program::kDemo, transceiver,
                                    [&](cat940::Panel& panel) { panel.simulation = &transceiver; });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("cat940demo %s\n", cat940::kVersion);
    return 0;
  }
  if (argc > 2) {
    std::fprintf(stderr, "cat940demo: too many arguments (%d)\n", argc - 1);
    std::fputs(kUsageHint, stderr);
    return kUsageError;
  }
  if (argc == 2) {
    std::fprintf(stderr, "cat940demo: %s '%s'\n",
                 argv[1][0] == '-' ? "unknown option" : "unexpected argument", argv[1]);
    std::fputs(kUsageHint, stderr);
    return kUsageError;
  }
  try {
    return RunDemo();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "cat940demo: %s\n", e.what());
    return 1;
  }
}
