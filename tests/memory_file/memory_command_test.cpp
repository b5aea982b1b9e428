// SPDX-License-Identifier: GPL-3.0-or-later
// --save-memories and --load-memories as the programs run them, on real files, against the
// demo's simulated memory table and the virtual rig.

#include "apps/support/memory_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo/demo_data.h"
#include "demo/simulated_memory_channels.h"
#include "rig_doubles.h"
#include "support/temp_folder.h"

namespace cat940::testing {
namespace {

// Drives RunMemoryCommand from start to finish on files in a temporary folder and checks its exit
// status, its output and what is left on disk. The command gets its channels from a callback, so a
// test can see whether the rig was asked for at all. Loads are checked for refusing a bad or
// missing file before that callback runs, saves for leaving the old file alone when they fail. One
// test saves a simulated table, edits the text and loads it into a second table.
class MemoryCommandFiles : public ::testing::Test {
 protected:
  std::string PathOf(const char* name) const { return folder_.PathOf(name); }
  static void Write(const std::string& path, const std::string& text) {
    TempFolder::Write(path, text);
  }
  static std::string Contents(const std::string& path) { return TempFolder::Contents(path); }
  std::vector<std::string> Names() const { return folder_.Names(); }

  // The flags after the path are yes and dry_run. Yes is set because a load that asked its
  // question would wait for an answer the test does not give.
  static MemoryCommand Load(const std::string& path) {
    return MemoryCommand{MemoryCommand::Kind::kLoad, path, true, false};
  }
  static MemoryCommand Save(const std::string& path) {
    return MemoryCommand{MemoryCommand::Kind::kSave, path, false, false};
  }

  TempFolder folder_{"memory_command_test"};
};

// The file is refused whole before the rig is even reached, each bad line told with its number.
TEST_F(MemoryCommandFiles, AFileWithABadLineWritesNothing) {
  const std::string path = PathOf("memories.txt");
  Write(path, "bank channel hertz mode\n1 0 7050000 LSB\n1 1 31000000 USB\n");
  RigOnTheLine line;
  bool connected = false;

  ::testing::internal::CaptureStderr();
  // The callback notes that it was called, so the test can tell a refusal made before connecting
  // from one made after.
  const int status = RunMemoryCommand(Load(path), "cat940", "/dev/ttyS1", [&] {
    connected = true;
    return &line.channels;
  });
  const std::string errors = ::testing::internal::GetCapturedStderr();

  EXPECT_EQ(status, kMemoryCommandFailed);
  EXPECT_FALSE(connected);
  EXPECT_TRUE(line.port.sent().empty());
  // The fault carries the path and line number in the form path:line:, and a closing line gives
  // the outcome for the whole file.
  EXPECT_EQ(errors, "cat940: " + path +
                        ":3: frequency 31000000 Hz is outside 0.15 to 29.99999 MHz\n"
                        "cat940: " +
                        path + " refused: nothing written\n");
}

TEST_F(MemoryCommandFiles, AMissingFileWritesNothing) {
  bool connected = false;
  ::testing::internal::CaptureStderr();
  const int status = RunMemoryCommand(Load(PathOf("none.txt")), "cat940", "/dev/ttyS1", [&] {
    connected = true;
    // The callback is not expected to run; the cast only gives the lambda the pointer type the
    // command needs.
    return static_cast<MemoryChannels*>(nullptr);
  });
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, kMemoryCommandFailed);
  EXPECT_FALSE(connected);
  EXPECT_NE(errors.find("none.txt: No such file or directory; nothing written"), std::string::npos)
      << errors;
}

// A save of the demo's canned channels, edited and loaded back into a fresh table, ends with
// the edited channel stored; the saved file took its name only when whole.
TEST_F(MemoryCommandFiles, SaveAndLoadTheDemoTable) {
  const std::string path = PathOf("demo.txt");
  // An existing file under the same name makes the save replace it, not just create it.
  Write(path, "an older file\n");
  SimulatedMemoryChannels saved_from;
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(RunMemoryCommand(Save(path), "cat940demo", "the simulated transceiver",
                             [&] { return &saved_from; }),
            0);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "Saved 40 channels (0 empty) to " + path + ".\n");
  // No other name may remain in the folder, so whatever file the save used on the way is gone.
  EXPECT_EQ(Names(), std::vector<std::string>{"demo.txt"});

  std::string text = Contents(path);
  // The line breaks at both ends tie the match to a whole line, so the digits cannot match inside
  // another one. The replacement has the same 17 characters, which is why the count passed to
  // replace fits both.
  const std::size_t at = text.find("\n1 0 3756000 LSB\n");
  ASSERT_NE(at, std::string::npos) << text;
  text.replace(at, 17, "\n1 0 3757000 USB\n");
  Write(path, text);

  SimulatedMemoryChannels loaded_into;
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(RunMemoryCommand(Load(path), "cat940demo", "the simulated transceiver",
                             [&] { return &loaded_into; }),
            0);
  ::testing::internal::GetCapturedStdout();
  // This table is indexed by bank times ten plus channel, so bank 1 channel 0 is entry 10, whereas
  // ChannelAt counts it as 0.
  EXPECT_EQ(loaded_into.state().MemoryTable[10],
            CannedMemoryReply(CannedChannel{1, 0, "00003757000", 2}));
  // A channel that was not edited must arrive exactly as it was saved.
  EXPECT_EQ(loaded_into.state().MemoryTable[11], saved_from.state().MemoryTable[11]);
}

TEST_F(MemoryCommandFiles, ASaveThatFailsLeavesTheOldFile) {
  const std::string path = PathOf("memories.txt");
  Write(path, "the old file\n");
  RigOnTheLine line;
  // The rig goes silent before the command starts. The callback still hands over its channels, so
  // it is the reading that fails, not the connecting.
  StopAnswering(line);

  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RunMemoryCommand(Save(path), "cat940", "/dev/ttyS1", [&] { return &line.channels; }),
            kMemoryCommandFailed);
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(Contents(path), "the old file\n");
  // A half-written file left beside the old one would show up as a second name.
  EXPECT_EQ(Names(), std::vector<std::string>{"memories.txt"});
}

TEST_F(MemoryCommandFiles, ASaveIntoAMissingFolderSavesNothing) {
  SimulatedMemoryChannels channels;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RunMemoryCommand(Save(PathOf("no/such/folder.txt")), "cat940demo", "the demo",
                             [&] { return &channels; }),
            kMemoryCommandFailed);
  const std::string errors = ::testing::internal::GetCapturedStderr();
  // The save creates its new file in the folder of the target, so a missing folder already fails
  // at that step.
  EXPECT_NE(errors.find("cannot create a file beside"), std::string::npos) << errors;
  EXPECT_NE(errors.find("; nothing saved"), std::string::npos) << errors;
  // The missing folders must not be created on the way either.
  EXPECT_TRUE(Names().empty());
}

}  // namespace
}  // namespace cat940::testing
