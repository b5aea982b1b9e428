// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory_file/memory_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cat940 {
namespace {

using Kind = MemoryCommand::Kind;

// Checks how TakeMemoryOption picks the memory options out of a program's arguments and leaves the
// rest for the program. Each case gives the arguments and whether sharing is on, then the expected
// error, or the expected command and remaining arguments. The function edits the list it is given,
// so the test hands it a copy and compares that copy afterwards.
struct Arguments {
  const char* name;
  std::vector<std::string> args;
  bool share;
  std::string error;  // empty when accepted
  std::optional<MemoryCommand> command;
  std::vector<std::string> rest;
};

void PrintTo(const Arguments& c, std::ostream* os) { *os << c.name; }

class MemoryOptions : public ::testing::TestWithParam<Arguments> {};

TEST_P(MemoryOptions, AreTakenOutOfTheArguments) {
  std::vector<std::string> args = GetParam().args;
  const MemoryOption option = TakeMemoryOption(args, GetParam().share);
  EXPECT_EQ(option.error, GetParam().error);
  // After an error neither the command nor the remaining arguments are compared, so the cases with
  // an error leave those fields as placeholders.
  if (!GetParam().error.empty()) return;
  // Ends the test if just one side has a command; otherwise the comparisons below would read an
  // empty optional.
  ASSERT_EQ(option.command.has_value(), GetParam().command.has_value());
  if (option.command) {
    EXPECT_EQ(option.command->kind, GetParam().command->kind);
    EXPECT_EQ(option.command->path, GetParam().command->path);
    EXPECT_EQ(option.command->yes, GetParam().command->yes);
    EXPECT_EQ(option.command->dry_run, GetParam().command->dry_run);
  }
  EXPECT_EQ(args, GetParam().rest);
}

// The options may stand before or after the device and in either order, as the --yes and --dry-run
// cases show. An empty file name counts as a missing one. Sharing arrives as a flag, not as an
// argument: it is refused together with a save, but the last case shows that on its own it gives
// neither an error nor a command.
INSTANTIATE_TEST_SUITE_P(
    Lines, MemoryOptions,
    ::testing::Values(
        Arguments{"NoneLeavesTheArguments", {"/dev/ttyUSB0"}, false, "", std::nullopt,
                  {"/dev/ttyUSB0"}},
        Arguments{"Save", {"--save-memories", "m.txt", "/dev/ttyUSB0"}, false, "",
                  MemoryCommand{Kind::kSave, "m.txt", false, false}, {"/dev/ttyUSB0"}},
        Arguments{"LoadYesAfterTheDevice", {"--load-memories", "m.txt", "/dev/ttyS0", "--yes"},
                  false, "", MemoryCommand{Kind::kLoad, "m.txt", true, false}, {"/dev/ttyS0"}},
        Arguments{"LoadDryRun", {"--dry-run", "--load-memories", "m.txt"}, false, "",
                  MemoryCommand{Kind::kLoad, "m.txt", false, true}, {}},
        Arguments{"FileMissing", {"--save-memories"}, false,
                  "option '--save-memories' needs a file", std::nullopt, {}},
        Arguments{"FileEmpty", {"--load-memories", ""}, false,
                  "option '--load-memories' needs a file", std::nullopt, {}},
        Arguments{"Both", {"--save-memories", "a", "--load-memories", "b"}, false,
                  "give one of --save-memories and --load-memories, once", std::nullopt, {}},
        Arguments{"YesWithSave", {"--save-memories", "a", "--yes"}, false,
                  "option '--yes' goes with --load-memories only", std::nullopt, {}},
        Arguments{"DryRunAlone", {"--dry-run"}, false,
                  "option '--dry-run' goes with --load-memories only", std::nullopt, {}},
        Arguments{"WithShare", {"--save-memories", "a"}, true,
                  "--share does not go with --save-memories or --load-memories", std::nullopt,
                  {}},
        Arguments{"ShareAloneIsNotOurs", {}, true, "", std::nullopt, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cat940
