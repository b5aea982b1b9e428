// SPDX-License-Identifier: GPL-3.0-or-later
// --save-memories and --load-memories as the programs run them, on real files, against the
// demo's simulated memory table and the virtual rig.

#include "apps/support/memory_command.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "demo/demo_data.h"
#include "demo/simulated_memory_channels.h"
#include "rig_doubles.h"
#include "support/temp_folder.h"

namespace cat940::testing {
namespace {

// Fixture for running whole commands: each test writes files into folder_, calls RunMemoryCommand
// with a command from Load or Save, then checks the status, the text printed, the rig's side and
// what the folder holds. GoogleTest builds a new fixture object for each test, so folder_ is
// constructed anew every time.
class MemoryCommandFiles : public ::testing::Test {
 protected:
  std::string PathOf(const char* name) const { return folder_.PathOf(name); }
  static void Write(const std::string& path, const std::string& text) {
    TempFolder::Write(path, text);
  }
  static std::string Contents(const std::string& path) { return TempFolder::Contents(path); }
  // The tests compare this list with the one file they expect, so a half-written or temporary file
  // left beside the target fails them.
  std::vector<std::string> Names() const { return folder_.Names(); }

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
  // The rig is reached only through this callback, so the flag tells whether the command got as
  // far as opening it. The pointer handed back is to a member of a local object, which stays owned
  // by the test.
  const int status = RunMemoryCommand(Load(path), "cat940", "/dev/ttyS1", [&] {
    connected = true;
    return &line.channels;
  });
  const std::string errors = ::testing::internal::GetCapturedStderr();

  EXPECT_EQ(status, kMemoryCommandFailed);
  EXPECT_FALSE(connected);
  // Not even a read may have gone out on the line.
  EXPECT_TRUE(line.port.sent().empty());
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
    // The cast gives the lambda the return type MemoryChannels* rather than std::nullptr_t.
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
  // The target already exists, so the save has to replace an older file and not just create one.
  Write(path, "an older file\n");
  SimulatedMemoryChannels saved_from;
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(RunMemoryCommand(Save(path), "cat940demo", "the simulated transceiver",
                             [&] { return &saved_from; }),
            0);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "Saved 40 channels (0 empty) to " + path + ".\n");
  EXPECT_EQ(Names(), std::vector<std::string>{"demo.txt"});

  std::string text = Contents(path);
  // The leading line end ties the match to the start of a line, so the digits cannot match inside
  // another channel's line.
  const std::size_t at = text.find("\n1 0 3756000 LSB\n");
  ASSERT_NE(at, std::string::npos) << text;
  // 17 is the length of the text searched for, both line ends included: 1 + 3 + 1 + 7 + 1 + 3 + 1.
  // A changed search text needs a changed count.
  text.replace(at, 17, "\n1 0 3757000 USB\n");
  Write(path, text);

  SimulatedMemoryChannels loaded_into;
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(RunMemoryCommand(Load(path), "cat940demo", "the simulated transceiver",
                             [&] { return &loaded_into; }),
            0);
  ::testing::internal::GetCapturedStdout();
  // Entry 10 is the reply for bank 1 channel 0, the edited one: 3757000 Hz padded to 11 digits,
  // and mode code 2 for USB.
  EXPECT_EQ(loaded_into.state().MemoryTable[10],
            CannedMemoryReply(CannedChannel{1, 0, "00003757000", 2}));
  // A channel that was not edited must give the same reply in both tables after the round trip
  // through the file.
  EXPECT_EQ(loaded_into.state().MemoryTable[11], saved_from.state().MemoryTable[11]);
}

TEST_F(MemoryCommandFiles, ASaveThatFailsLeavesTheOldFile) {
  const std::string path = PathOf("memories.txt");
  Write(path, "the old file\n");
  RigOnTheLine line;
  // Done before the command runs, so the rig connects but the very first read gets no answer in
  // time.
  StopAnswering(line);

  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RunMemoryCommand(Save(path), "cat940", "/dev/ttyS1", [&] { return &line.channels; }),
            kMemoryCommandFailed);
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(Contents(path), "the old file\n");
  // The failed save may not leave a partial file next to the old one either.
  EXPECT_EQ(Names(), std::vector<std::string>{"memories.txt"});
}

// A target that cannot take the file is told before the rig is even opened, and left as it was.
TEST_F(MemoryCommandFiles, ATargetThatCannotTakeTheFileIsRefusedBeforeTheRig) {
  // A FIFO exists and has a name like a file, but opening one for writing can block until a reader
  // comes, so it has to be recognised without being opened that way.
  ASSERT_EQ(::mkfifo(PathOf("fifo").c_str(), 0644), 0);
  SimulatedMemoryChannels channels;
  // Each pair is a target and the middle part of its message. For the missing folder the message
  // names the directory, not the file that was to go into it.
  const std::vector<std::pair<std::string, std::string>> refusals = {
      {PathOf("no/such/folder.txt"),
       "cannot write in the directory " + PathOf("no/such") + ": No such file or directory"},
      {PathOf("fifo"), PathOf("fifo") + " is a FIFO, not a regular file"}};
  for (const auto& [path, problem] : refusals) {
    bool connected = false;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(RunMemoryCommand(Save(path), "cat940demo", "the demo",
                               [&] {
                                 connected = true;
                                 return &channels;
                               }),
              kMemoryCommandFailed);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "cat940demo: " + problem + "; nothing saved\n");
    EXPECT_FALSE(connected) << path;
  }
  // The missing folders were not created on the way to the refusal.
  EXPECT_EQ(Names(), std::vector<std::string>{"fifo"});
  struct stat st {};
  // lstat looks at the entry itself without following links, so a FIFO replaced by a regular file
  // or a link would show here.
  ASSERT_EQ(::lstat(PathOf("fifo").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// --log and the memory file may not be one file, however the two are spelt: the log's lines
// would go into the file to load, or the save would replace the log.
TEST_F(MemoryCommandFiles, TheLineLogIsNoMemoryFile) {
  Write(PathOf("log.txt"), "");
  // The link's target is relative and so resolves inside the test folder, to the log.txt written
  // above.
  std::filesystem::create_symlink("log.txt", PathOf("link"));
  std::filesystem::create_directory(PathOf("sub"));
  // True means the two files are apart and the run may go on.
  const auto apart = [](const MemoryCommand& command, std::optional<std::string> log) {
    return MemoryFileApartFromLog(MemoryOption{command, {}}, log, "cat940");
  };

  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(apart(Save(PathOf("log.txt")), PathOf("./log.txt")));
  EXPECT_FALSE(apart(Load(PathOf("link")), PathOf("log.txt")));
  // Neither spelling names an existing file yet, so the two can only be matched by resolving their
  // paths. The folder sub must exist for sub/.. to lead back.
  EXPECT_FALSE(apart(Save(PathOf("new.txt")), PathOf("sub/../new.txt")));
  const std::string errors = ::testing::internal::GetCapturedStderr();

  EXPECT_TRUE(apart(Save(PathOf("memories.txt")), PathOf("log.txt")));
  EXPECT_TRUE(apart(Save(PathOf("log.txt")), std::nullopt));
  // A default MemoryOption carries no command, so there is no memory file for the log to clash
  // with.
  EXPECT_TRUE(MemoryFileApartFromLog(MemoryOption{}, PathOf("log.txt"), "cat940"));
  // The captured text holds the output of all three refusals; only the first is compared, hence
  // starts_with.
  EXPECT_TRUE(errors.starts_with("cat940: the line log " + PathOf("./log.txt") +
                                 " and the memory file " + PathOf("log.txt") +
                                 " are one file; give the log a\nfile of its own.\n"))
      << errors;
  EXPECT_EQ(Contents(PathOf("log.txt")), "");
}

}  // namespace
}  // namespace cat940::testing
