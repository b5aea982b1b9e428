// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/temp_folder.h"

namespace cat940 {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// Checks the replacing and reading of whole files in a temporary folder of the test's own.
// ReplaceFile returns its error text, empty on success; ReadWholeFile returns false and fills in
// the error. Counting the folder's entries shows whether a working file was left behind.
class TextFiles : public ::testing::Test {
 protected:
  std::string PathOf(const char* name) const { return folder_.PathOf(name); }
  long Entries() const { return static_cast<long>(folder_.Names().size()); }
  TempFolder folder_{"text_file_test"};
};

// A replaced file gets the permissions a new file gets (the umask applied), whatever the old one
// had, and nothing else stays in the folder.
TEST_F(TextFiles, ReplaceWritesTheWholeTextUnderTheName) {
  const std::string path = PathOf("f.txt");
  TempFolder::Write(path, "old");
  ::chmod(path.c_str(), 0600);
  // Fixes the expected mode whatever the caller's umask is: 0666 without 022 is 0644. The umask
  // belongs to the whole process, so it is put back right after the call.
  const mode_t mask = ::umask(022);

  EXPECT_EQ(ReplaceFile(path, "new text\n"), "");
  ::umask(mask);

  std::string text, error;
  ASSERT_TRUE(ReadWholeFile(path, text, error)) << error;
  EXPECT_EQ(text, "new text\n");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The mask cuts off the file type bits, which st_mode holds as well.
  EXPECT_EQ(st.st_mode & 0777, 0644u);
  EXPECT_EQ(Entries(), 1);
}

TEST_F(TextFiles, AReplacementThatCannotTakeTheNameLeavesNothingBehind) {
  const std::string path = PathOf("a-folder");
  // A file cannot be renamed onto a directory, so the replacement fails at the step where it takes
  // the name.
  fs::create_directories(fs::path(path) / "inside");

  const std::string error = ReplaceFile(path, "text");

  EXPECT_NE(error.find("cannot rename"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_directory(path));
  // The one entry is a-folder itself; a leftover file would make it two.
  EXPECT_EQ(Entries(), 1);
}

TEST_F(TextFiles, ReadRefusesWhatIsNoSmallFile) {
  std::string text, error;
  EXPECT_FALSE(ReadWholeFile(PathOf("missing"), text, error));
  EXPECT_EQ(error, "cannot open " + PathOf("missing") + ": No such file or directory");

  // Linux lets a directory be opened for reading and refuses the read itself, hence "cannot read"
  // here and "cannot open" above.
  EXPECT_FALSE(ReadWholeFile(folder_.path().string(), text, error));
  EXPECT_EQ(error, "cannot read " + folder_.path().string() + ": Is a directory");

  const std::string big = PathOf("big");
  // One byte over the limit, the shortest text that must be refused.
  TempFolder::Write(big, std::string(kLongestTextFile + 1, 'x'));
  EXPECT_FALSE(ReadWholeFile(big, text, error));
  EXPECT_NE(error.find("longer than"), std::string::npos) << error;
}

}  // namespace
}  // namespace cat940
