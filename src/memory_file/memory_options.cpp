// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory_file/memory_options.h"

namespace cat940 {

// Each error return comes before args is replaced, so on a usage error the caller's arguments are
// still complete; only a successful pass takes the memory options and their file out.
MemoryOption TakeMemoryOption(std::vector<std::string>& args, bool share_given) {
  MemoryOption result;
  bool yes = false, dry_run = false;
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--save-memories" || arg == "--load-memories") {
      if (result.command) {
        result.error = "give one of --save-memories and --load-memories, once";
        return result;
      }
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        result.error = "option '" + arg + "' needs a file";
        return result;
      }
      MemoryCommand command;
      command.kind =
          arg == "--save-memories" ? MemoryCommand::Kind::kSave : MemoryCommand::Kind::kLoad;
      // The increment steps over the file name, so the loop never tests it as an option or leaves
      // it in rest.
      command.path = args[++i];
      result.command = command;
    } else if (arg == "--yes") {
      yes = true;
    } else if (arg == "--dry-run") {
      dry_run = true;
    } else {
      rest.push_back(arg);
    }
  }
  // Checked only after the loop, because --yes may stand before --load-memories. With both flags
  // misplaced, the message names --yes.
  if ((yes || dry_run) && (!result.command || result.command->kind != MemoryCommand::Kind::kLoad)) {
    result.error = std::string("option '") + (yes ? "--yes" : "--dry-run") +
                   "' goes with --load-memories only";
    return result;
  }
  if (result.command && share_given) {
    result.error = "--share does not go with --save-memories or --load-memories";
    return result;
  }
  // The flags wait in locals until here because the command may not have existed when they were
  // met.
  if (result.command) {
    result.command->yes = yes;
    result.command->dry_run = dry_run;
  }
  args = rest;
  return result;
}

}  // namespace cat940
