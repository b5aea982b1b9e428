// SPDX-License-Identifier: GPL-3.0-or-later
// cat940demo: the TS-940S control panel against the built-in simulated transceiver, with its
// canned memories and VFOs. No radio and no serial port are needed.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "apps/cat940_version.h"
#include "apps/support/memory_command.h"
#include "apps/support/panel_on_terminal.h"
#include "demo/simulated_memory_channels.h"
#include "demo/simulated_transceiver.h"
#include "memory_file/memory_options.h"
#include "platform/visible_text.h"
#include "sharing/rig_sharing_server.h"
#include "sharing/share_option.h"

namespace {

// Returned for a command line that cannot be carried out, after a line naming the trouble and
// kUsageHint. It differs from the 1 that RunDemo gives for a port it cannot take and main gives
// for an exception, so a script can tell wrong options from a failed run.
constexpr int kUsageError = 2;

constexpr const char* kUsage =
    "Usage: cat940demo [--share [ADDRESS:]PORT [--share-vfo]]\n"
    "                  [--screen-reader[=terse|chatty]]\n"
    "       cat940demo --save-memories FILE\n"
    "       cat940demo --load-memories FILE [--yes | --dry-run]\n"
    "       cat940demo --help | --version\n"
    "\n"
    "The Kenwood TS-940S control panel working against a built-in simulated\n"
    "transceiver with canned memory contents. It needs no radio and no serial port.\n"
    "Run it in a terminal of at least 80x25. Press any key at the title screen,\n"
    "Q to quit, Ctrl-\\ to end at once. Without F-keys, Esc then a digit is F1 to F9,\n"
    "Esc then 0 is F10.\n"
    "\n"
    "Options:\n"
    "      --share [ADDRESS:]PORT\n"
    "                 also serve the rigctld protocol on this TCP port (Hamlib model 2,\n"
    "                 NET rigctl); ADDRESS is 127.0.0.1 unless given, IPv6 in brackets\n"
    "      --share-vfo\n"
    "                 with --share: serve it in rigctld's VFO mode, each command naming\n"
    "                 its VFO, for programs that address both VFOs by name\n"
    "      --screen-reader[=terse|chatty]\n"
    "                 plain lines for a screen reader or braille display instead of the\n"
    "                 full screen (also CAT940_SCREEN_READER=1); Ctrl-T says the status,\n"
    "                 Ctrl-R the last line again, Ctrl-V switches the verbosity\n"
    "      --save-memories FILE\n"
    "                 save the simulated transceiver's 40 canned memory channels into FILE\n"
    "      --load-memories FILE\n"
    "                 show what loading FILE would change in the canned channels, and load\n"
    "                 it into them (they are gone when the program ends); --yes does not\n"
    "                 ask, --dry-run only shows\n"
    "  -h, --help     print this text and exit\n"
    "      --version  print the version and exit\n"
    "\n"
    "The keys and how they differ from cat940 are described in cat940demo(1).\n";

// The short form, sent to standard error after a specific complaint; kUsage is the full text and
// goes to standard output because --help asked for it. Both carry the synopsis, so a changed
// option has to be changed in each.
constexpr const char* kUsageHint =
    "Usage: cat940demo [--share [ADDRESS:]PORT [--share-vfo]]\n"
    "                  [--screen-reader[=terse|chatty]]\n"
    "       cat940demo --save-memories FILE | --load-memories FILE [--yes | --dry-run]\n"
    "Try 'cat940demo --help' for more information.\n";

// Runs the panel and returns its exit status, or 1 if the port cannot be taken. Locals are
// destroyed in reverse order, so the sharing object, which is built from the server, is gone
// before the server is.
int RunDemo(const std::optional<cat940::ListenAddress>& share, cat940::ShareMode share_mode,
            const cat940::ScreenReaderOption& screen_reader) {
  // Rig sharing: the port is taken before the title, so that a port in use is told plainly.
  cat940::LineServer server;
  // Stays empty without --share; the wiring below then leaves panel.sharing as the panel set it.
  std::optional<cat940::RigSharingServer> sharing;
  if (share) {
    const cat940::ListenResult listening = server.Listen(*share);
    if (!listening.ok()) {
      std::fputs(cat940::ListenFailureMessage("cat940demo", *share, listening).c_str(), stderr);
      return 1;
    }
    // A copy of the address asked for, with the port read back from the server, so the text given
    // to the sharing object names the port the server reports.
    cat940::ListenAddress bound = *share;
    bound.port = server.port();
    sharing.emplace(server, bound.Text(), share_mode);
  }

  cat940::SimulatedTransceiver transceiver;
  // The panel exists only inside this call, so the pointers the lambda stores in it to the
  // transceiver and the sharing object, both locals here, stay valid for as long as the panel
  // does.
  return cat940::RunPanelOnTerminal(cat940::Program::kDemo, transceiver, [&](cat940::Panel& panel) {
    panel.simulation = &transceiver;
    if (sharing) panel.sharing = &*sharing;
  }, screen_reader);
}

}  // namespace

// The three Take calls come first and what they leave in args is judged afterwards: one argument
// may be help or version, any other is refused, and none starts a memory command or the panel. A
// bad option value therefore wins over --help: "--screen-reader=loud --help" ends with status 2
// and the hint.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const cat940::ScreenReaderOption screen_reader =
      cat940::TakeScreenReaderOption(args, std::getenv("CAT940_SCREEN_READER"));
  // Printed without VisibleText, unlike the errors below: this message is one of two fixed texts
  // and never repeats what the user typed.
  if (!screen_reader.error.empty()) {
    std::fprintf(stderr, "cat940demo: %s\n", screen_reader.error.c_str());
    std::fputs(kUsageHint, stderr);
    return kUsageError;
  }
  const cat940::ShareOption share = cat940::TakeShareOption(args);
  if (!share.error.empty()) {
    std::fprintf(stderr, "cat940demo: %s\n", cat940::VisibleText(share.error).c_str());
    std::fputs(kUsageHint, stderr);
    return kUsageError;
  }
  // Has to follow TakeShareOption, because whether an address was given is one of its inputs.
  const cat940::MemoryOption memories = cat940::TakeMemoryOption(args, share.address.has_value());
  if (!memories.error.empty()) {
    std::fprintf(stderr, "cat940demo: %s\n", cat940::VisibleText(memories.error).c_str());
    std::fputs(kUsageHint, stderr);
    return kUsageError;
  }
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (args.size() == 1 && args[0] == "--version") {
    std::printf("cat940demo %s\n", cat940::kVersion);
    return 0;
  }
  // Also reached by --help and --version together, since each is accepted only when it stands
  // alone.
  if (args.size() > 1) {
    std::fprintf(stderr, "cat940demo: too many arguments (%zu)\n", args.size());
    std::fputs(kUsageHint, stderr);
    return kUsageError;
  }
  // An empty argument is safe to index here: args[0][0] is then the terminating null character, so
  // it is worded as an unexpected argument.
  if (args.size() == 1) {
    std::fprintf(stderr, "cat940demo: %s '%s'\n",
                 args[0][0] == '-' ? "unknown option" : "unexpected argument",
                 cat940::VisibleText(args[0]).c_str());
    std::fputs(kUsageHint, stderr);
    return kUsageError;
  }
  // RunPanelOnTerminal restores the terminal before it passes an exception on, so the message
  // printed by the handler lands on the normal screen.
  try {
    if (memories.command) {
      // The simulated transceiver's memory table, as the panel starts with it.
      cat940::SimulatedMemoryChannels channels;
      // The lambda hands out the address of a local that outlives the call and is never null, so
      // the path for a failed connection is not taken in the demo.
      return cat940::RunMemoryCommand(*memories.command, "cat940demo",
                                      "the simulated transceiver", [&] { return &channels; });
    }
    return RunDemo(share.address, share.mode, screen_reader);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "cat940demo: %s\n", e.what());
    return 1;
  }
}
