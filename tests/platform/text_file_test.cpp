// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/file_target.h"
#include "support/temp_folder.h"

namespace cat940 {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// The kind and permissions of what stands at path; 0 for nothing.
mode_t ModeOf(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

class TextFiles : public ::testing::Test {
 protected:
  std::string PathOf(const std::string& name) const { return folder_.PathOf(name); }
  std::vector<std::string> Names() const {
    std::vector<std::string> names = folder_.Names();
    std::sort(names.begin(), names.end());
    return names;
  }
  static std::string Contents(const std::string& path) { return TempFolder::Contents(path); }
  TempFolder folder_{"text_file_test"};
};

// A new file gets the permissions a new file gets (the umask applied); a file replaced keeps its
// own, and nothing else stays in the folder.
TEST_F(TextFiles, ReplaceWritesTheWholeTextUnderTheName) {
  const std::string old_file = PathOf("old.txt");
  TempFolder::Write(old_file, "old");
  ::chmod(old_file.c_str(), 0600);
  const mode_t mask = ::umask(022);

  const FileReplacement replaced = ReplaceFile(old_file, "new text\n");
  const FileReplacement created = ReplaceFile(PathOf("new.txt"), "a new file\n");
  ::umask(mask);

  EXPECT_EQ(replaced.error, "");
  EXPECT_TRUE(replaced.replaced);
  EXPECT_EQ(created.error, "");
  EXPECT_EQ(Contents(old_file), "new text\n");
  EXPECT_EQ(Contents(PathOf("new.txt")), "a new file\n");
  EXPECT_EQ(ModeOf(old_file) & 07777, 0600u);
  EXPECT_EQ(ModeOf(PathOf("new.txt")) & 07777, 0644u);
  EXPECT_EQ(Names(), (std::vector<std::string>{"new.txt", "old.txt"}));
}

// Root saving into a user's file leaves it the user's.
TEST_F(TextFiles, AFileReplacedKeepsItsOwnerWhereTheWriterMayGiveIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  constexpr uid_t kNobody = 65534;
  const std::string path = PathOf("users.txt");
  TempFolder::Write(path, "old");
  ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);

  EXPECT_EQ(ReplaceFile(path, "new\n").error, "");

  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, kNobody);
  EXPECT_EQ(st.st_gid, kNobody);
}

// The file at the end of the links is replaced, beside itself (the links' folder may not even
// be written in), and every link stays a link.
TEST_F(TextFiles, ReplaceThroughLinksReplacesTheFileAtTheirEnd) {
  fs::create_directories(PathOf("synced"));
  fs::create_directories(PathOf("links"));
  const std::string file = PathOf("synced/memories.txt");
  TempFolder::Write(file, "old");
  ::chmod(file.c_str(), 0640);
  fs::create_symlink("../synced/memories.txt", PathOf("links/first"));
  fs::create_symlink(PathOf("links/first"), PathOf("links/second"));
  ::chmod(PathOf("links").c_str(), 0555);

  const FileReplacement written = ReplaceFile(PathOf("links/second"), "new\n");
  ::chmod(PathOf("links").c_str(), 0755);

  EXPECT_EQ(written.error, "");
  EXPECT_EQ(Contents(file), "new\n");
  EXPECT_EQ(ModeOf(file) & 07777, 0640u);
  EXPECT_TRUE(S_ISLNK(ModeOf(PathOf("links/first"))));
  EXPECT_TRUE(S_ISLNK(ModeOf(PathOf("links/second"))));
  EXPECT_EQ(fs::read_symlink(PathOf("links/first")), "../synced/memories.txt");
  EXPECT_EQ(folder_.Names().size(), 2u);
  EXPECT_EQ(std::distance(fs::directory_iterator(PathOf("synced")), fs::directory_iterator()), 1);
}

// What is not a regular file, or cannot be reached, is refused before anything is made; what
// stood there is left as it was.
struct Refusal {
  const char* name;
  // Makes what stands at the path in the folder; false when this machine cannot make it.
  std::function<bool(TempFolder&)> make;
  const char* path;  // in the folder
  std::string problem;  // "@" stands for the folder
};
void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class Refusals : public TextFiles, public ::testing::WithParamInterface<Refusal> {};

std::string InFolder(std::string text, const std::string& folder) {
  for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at)) {
    text.replace(at, 1, folder);
    at += folder.size();
  }
  return text;
}

TEST_P(Refusals, RefuseTheTargetAndLeaveItAsItWas) {
  if (!GetParam().make(folder_)) GTEST_SKIP() << "cannot be made here";
  const std::vector<std::string> before = Names();
  const std::string path = PathOf(GetParam().path);
  const mode_t mode = ModeOf(path);
  const std::string problem = InFolder(GetParam().problem, folder_.path().string());

  EXPECT_EQ(FindWritableTarget(path).problem, problem);
  const FileReplacement written = ReplaceFile(path, "text");

  EXPECT_EQ(written.error, problem);
  EXPECT_FALSE(written.replaced);
  EXPECT_EQ(Names(), before);
  EXPECT_EQ(ModeOf(path), mode);
}

bool MakeLink(TempFolder& f, const std::string& to, const char* name) {
  fs::create_symlink(to, f.PathOf(name));
  return true;
}

INSTANTIATE_TEST_SUITE_P(
    Targets, Refusals,
    ::testing::Values(
        Refusal{"Directory", [](TempFolder& f) { return fs::create_directory(f.PathOf("d")); },
                "d", "@/d is a directory, not a regular file"},
        Refusal{"Fifo", [](TempFolder& f) { return ::mkfifo(f.PathOf("p").c_str(), 0644) == 0; },
                "p", "@/p is a FIFO, not a regular file"},
        // A device node of its own (root only), never one of the machine's.
        Refusal{"CharacterDevice",
                [](TempFolder& f) {
                  return ::mknod(f.PathOf("full").c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0;
                },
                "full", "@/full is a character device, not a regular file"},
        Refusal{"LinkToADirectory",
                [](TempFolder& f) {
                  fs::create_directory(f.PathOf("d"));
                  return MakeLink(f, "d", "link");
                },
                "link", "@/link leads to @/d, which is a directory, not a regular file"},
        Refusal{"DanglingLink", [](TempFolder& f) { return MakeLink(f, "gone.txt", "link"); },
                "link",
                "@/link leads to @/gone.txt, which is not there (a link to nothing is not "
                "followed)"},
        Refusal{"LinkLoop",
                [](TempFolder& f) { return MakeLink(f, "b", "a") && MakeLink(f, "a", "b"); }, "a",
                "cannot follow the link @/a: Too many levels of symbolic links"},
        Refusal{"MissingFolder", [](TempFolder&) { return true; }, "no/such.txt",
                "cannot write in the directory @/no: No such file or directory"},
        Refusal{"FileInsteadOfFolder",
                [](TempFolder& f) {
                  TempFolder::Write(f.PathOf("plain"), "x");
                  return true;
                },
                "plain/x.txt", "cannot reach @/plain/x.txt: Not a directory"}),
    [](const auto& info) { return std::string(info.param.name); });

// What FindWritableTarget says of path to a user who may not write what root made 0555 or 0444
// (root may write anything, so the test becomes nobody in a child process).
std::string ProblemForAnUnprivilegedUser(const std::string& path) {
  if (::geteuid() != 0) return FindWritableTarget(path).problem;
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(10);
    const std::string problem = FindWritableTarget(path).problem;
    const ssize_t written = ::write(pipe_ends[1], problem.data(), problem.size());
    ::_exit(written == static_cast<ssize_t>(problem.size()) ? 0 : 11);
  }
  ::close(pipe_ends[1]);
  std::string problem;
  char buffer[512];
  for (ssize_t n; (n = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;) problem.append(buffer, static_cast<std::size_t>(n));
  ::close(pipe_ends[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? problem : "the child failed";
}

TEST_F(TextFiles, WhatMayNotBeWrittenIsRefused) {
  ::chmod(folder_.path().c_str(), 0755);
  fs::create_directories(PathOf("locked"));
  TempFolder::Write(PathOf("locked/old.txt"), "old");
  TempFolder::Write(PathOf("read-only.txt"), "old");
  ::chmod(PathOf("locked").c_str(), 0555);
  ::chmod(PathOf("read-only.txt").c_str(), 0444);

  EXPECT_EQ(ProblemForAnUnprivilegedUser(PathOf("locked/new.txt")),
            "cannot write in the directory " + PathOf("locked") + ": Permission denied");
  EXPECT_EQ(ProblemForAnUnprivilegedUser(PathOf("read-only.txt")),
            "cannot write " + PathOf("read-only.txt") + ": Permission denied");
  ::chmod(PathOf("locked").c_str(), 0755);
}

// One file whatever the spelling; a name with no file yet is the file it would create.
// What the name leads to is looked at again right before the rename: only the file that was
// checked is replaced.
TEST_F(TextFiles, ATargetThatChangedAfterItsCheckIsTold) {
  const std::string file = PathOf("memories.txt"), link = PathOf("link.txt");
  const std::string other = PathOf("other.txt");
  TempFolder::Write(file, "old");
  TempFolder::Write(other, "other");
  ASSERT_EQ(::symlink(file.c_str(), link.c_str()), 0);

  const FileTarget through_link = FindWritableTarget(link);
  ASSERT_EQ(through_link.problem, "");
  EXPECT_EQ(TargetChanged(link, through_link), "");
  // The link pointed elsewhere.
  ASSERT_EQ(::unlink(link.c_str()), 0);
  ASSERT_EQ(::symlink(other.c_str(), link.c_str()), 0);
  EXPECT_NE(TargetChanged(link, through_link).find("changed while the file was written"),
            std::string::npos);

  // Another file put in its place.
  const FileTarget checked = FindWritableTarget(file);
  const std::string swapped = PathOf("swapped.txt");
  TempFolder::Write(swapped, "swapped");
  ASSERT_EQ(::rename(swapped.c_str(), file.c_str()), 0);
  EXPECT_EQ(TargetChanged(file, checked),
            file + " changed while the file was written (another file is there now)");

  // A file where there was none.
  const std::string fresh = PathOf("fresh.txt");
  const FileTarget none = FindWritableTarget(fresh);
  ASSERT_FALSE(none.exists);
  EXPECT_EQ(TargetChanged(fresh, none), "");
  TempFolder::Write(fresh, "planted");
  EXPECT_EQ(TargetChanged(fresh, none),
            fresh + " changed while the file was written (a file is there now)");
}

TEST_F(TextFiles, SameFileFollowsLinksAndSpellings) {
  fs::create_directories(PathOf("sub"));
  TempFolder::Write(PathOf("log.txt"), "x");
  TempFolder::Write(PathOf("other.txt"), "y");
  fs::create_symlink("log.txt", PathOf("link"));
  fs::create_symlink("sub/new.txt", PathOf("dangling"));
  fs::create_hard_link(PathOf("log.txt"), PathOf("hard"));

  EXPECT_TRUE(SameFile(PathOf("log.txt"), PathOf("./log.txt")));
  EXPECT_TRUE(SameFile(PathOf("log.txt"), PathOf("sub/../log.txt")));
  EXPECT_TRUE(SameFile(PathOf("link"), PathOf("log.txt")));
  EXPECT_TRUE(SameFile(PathOf("hard"), PathOf("log.txt")));
  EXPECT_TRUE(SameFile(PathOf("new.txt"), PathOf("sub/../new.txt")));
  EXPECT_TRUE(SameFile(PathOf("dangling"), PathOf("sub/new.txt")));
  EXPECT_FALSE(SameFile(PathOf("log.txt"), PathOf("other.txt")));
  EXPECT_FALSE(SameFile(PathOf("new.txt"), PathOf("sub/new.txt")));
  EXPECT_FALSE(SameFile(PathOf("log.txt"), PathOf("sub/log.txt")));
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
