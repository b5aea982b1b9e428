// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command-line options of the memory file, taken out of the arguments before the program
// looks at the rest (the device path).
//
//   --save-memories FILE    read the 40 channels into FILE
//   --load-memories FILE    write the channels of FILE back, after showing what changes
//   --yes                   with --load-memories: do not ask before writing
//   --dry-run               with --load-memories: only show what would change

#include <optional>
#include <string>
#include <vector>

namespace cat940 {

struct MemoryCommand {
  enum class Kind { kSave, kLoad };
  Kind kind = Kind::kSave;
  std::string path;
  bool yes = false;
  bool dry_run = false;
};

struct MemoryOption {
  std::optional<MemoryCommand> command;  // none when no memory option was given
  std::string error;                     // a usage error, to be reported
};

// Takes the memory options out of args (what remains is left in order). They end the program
// without the panel, so they do not go with --share (share_given).
MemoryOption TakeMemoryOption(std::vector<std::string>& args, bool share_given);

}  // namespace cat940
