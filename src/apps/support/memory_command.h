// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What both panel programs do for --save-memories and --load-memories: run the save or the load
// on the plain terminal (or with the output redirected), without the panel, and end.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "link/memory_channels.h"
#include "memory_file/memory_options.h"

namespace cat940 {

// What the program says when it ends: the rig's channels were saved or loaded as asked (0), or
// something failed or the user said no (1).
inline constexpr int kMemoryCommandFailed = 1;

// False, once it has said why on standard error, when --log names the memory file, whatever the
// spelling of the two names (a link, "./x" and "x"): the log's lines would go into the file to
// load, or the save would replace the log. True when they are apart or either is not given.
bool MemoryFileApartFromLog(const MemoryOption& memories,
                            const std::optional<std::string>& log_path, std::string_view program);

// Runs the command and returns the exit status. A file to load is read and checked first; only
// then does `connect` open the way to the rig's channels (it returns null once it has said why
// it cannot). `source` names the rig in a saved file's comment ("/dev/ttyUSB0").
int RunMemoryCommand(const MemoryCommand& command, std::string_view program,
                     std::string_view source, const std::function<MemoryChannels*()>& connect);

}  // namespace cat940
