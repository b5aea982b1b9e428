#include "platform/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace cat940 {
namespace {

namespace fs = std::filesystem;

class TextFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("text_file_test." + std::to_string(::getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::string PathOf(const char* name) const { return (folder_ / name).string(); }
  fs::path folder_;
};

// A replaced file gets the permissions a new file gets (the umask applied), whatever the old one
// had, and nothing else stays in the folder.
TEST_F(TextFiles, ReplaceWritesTheWholeTextUnderTheName) {
  const std::string path = PathOf("f.txt");
  std::ofstream(path) << "old";
  ::chmod(path.c_str(), 0600);
  const mode_t mask = ::umask(022);

  EXPECT_EQ(ReplaceFile(path, "new text\n"), "");
  ::umask(mask);

  std::string text, error;
  ASSERT_TRUE(ReadWholeFile(path, text, error)) << error;
  EXPECT_EQ(text, "new text\n");
  struct stat st{};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST_F(TextFiles, AReplacementThatCannotTakeTheNameLeavesNothingBehind) {
  const std::string path = PathOf("a-folder");
  fs::create_directories(fs::path(path) / "inside");

  const std::string error = ReplaceFile(path, "text");

  EXPECT_NE(error.find("cannot rename"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_directory(path));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST_F(TextFiles, ReadRefusesWhatIsNoSmallFile) {
  std::string text, error;
  EXPECT_FALSE(ReadWholeFile(PathOf("missing"), text, error));
  EXPECT_EQ(error, "cannot open " + PathOf("missing") + ": No such file or directory");

  EXPECT_FALSE(ReadWholeFile(folder_.string(), text, error));
  EXPECT_EQ(error, "cannot read " + folder_.string() + ": Is a directory");

  const std::string big = PathOf("big");
  std::ofstream(big) << std::string(kLongestTextFile + 1, 'x');
  EXPECT_FALSE(ReadWholeFile(big, text, error));
  EXPECT_NE(error.find("longer than"), std::string::npos) << error;
}

}  // namespace
}  // namespace cat940
