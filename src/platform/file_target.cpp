// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace cat940 {
namespace {

// Works out which file a write under a given name would reach, and whether it may go ahead.
// FollowLinks walks the name link by link to its end; FindWritableTarget checks that end and
// records the file's identity, and TargetChanged walks again later and compares with that record.
// Refusals come back as text in a problem string, not as exceptions. SystemError reads errno, so
// it has to run before another call can overwrite it.
std::string SystemError(const std::string& what) { return what + ": " + std::strerror(errno); }

std::string NameIn(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// What a link holds, as a path from here: a relative one is taken from the link's folder.
bool ReadLink(const std::string& link, std::string& target) {
  std::string text(256, '\0');
  for (;;) {
    const ssize_t n = ::readlink(link.c_str(), text.data(), text.size());
    if (n < 0) return false;
    // readlink neither ends the text with a null nor reports that it was cut, so a result that
    // fills the buffer may be incomplete. It is read again with twice the room: a target of
    // exactly 256 bytes is accepted only at 512.
    if (static_cast<std::size_t>(n) < text.size()) {
      text.resize(static_cast<std::size_t>(n));
      break;
    }
    text.resize(text.size() * 2);
  }
  // A link /a/b holding "c/d" gives "/a/c/d".
  target = !text.empty() && text[0] == '/' ? text : FolderOf(link) + "/" + text;
  return true;
}

std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  return "a special file";
}

// An end that does not exist but has no problem is a name with nothing there yet, which callers
// treat differently from a failure. The status describes the end only when exists is true.
struct LinkEnd {
  std::string path;
  bool exists = false;
  struct stat status {};
  std::string problem;
};

// A link the kernel's protected_symlinks would not follow: in a sticky, world-writable
// directory and owned by neither this user nor the directory's owner.
bool ProtectedLink(const std::string& link, const struct stat& link_status) {
  struct stat folder {};
  if (::stat(FolderOf(link).c_str(), &folder) != 0) return false;
  // Both bits are needed, as in a /tmp of mode 1777; in other directories links are followed
  // whoever owns them.
  const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
  return shared && link_status.st_uid != ::geteuid() && link_status.st_uid != folder.st_uid;
}

// The file at the end of path's links: path itself when it is no link.
LinkEnd FollowLinks(const std::string& given) {
  LinkEnd end;
  end.path = given;
  for (int followed = 0;; ++followed) {
    // lstat looks at the link itself, where stat would jump to the end and hide the links between,
    // each of which must pass the ownership check.
    if (::lstat(end.path.c_str(), &end.status) != 0) {
      // A missing name is left for the caller to judge; other errors, such as a folder that may
      // not be searched, are problems.
      if (errno != ENOENT) end.problem = SystemError("cannot reach " + end.path);
      return end;
    }
    if (!S_ISLNK(end.status.st_mode)) {
      end.exists = true;
      return end;
    }
    std::string next;
    if (ProtectedLink(end.path, end.status)) {
      end.problem = "the link " + end.path + " belongs to another user (uid " +
                    std::to_string(end.status.st_uid) + ") in the shared directory " +
                    FolderOf(end.path) + ": not followed, as the system itself would not";
      return end;
    }
    // The count is of links already followed, so 40 pass and a 41st is refused; a loop of links
    // ends here too. No system call has failed at this point, so errno is set by hand to get the
    // system's own wording.
    if (followed == kMostLinksFollowed) {
      errno = ELOOP;
      end.problem = SystemError("cannot follow the link " + given);
      return end;
    }
    if (!ReadLink(end.path, next)) {
      end.problem = SystemError("cannot read the link " + end.path);
      return end;
    }
    end.path = next;
  }
}

bool MayWrite(const std::string& path, int how) {
  // AT_EACCESS asks with the effective user and group, which an open would use, instead of the
  // real ones that plain access() checks.
  return ::faccessat(AT_FDCWD, path.c_str(), how, AT_EACCESS) == 0;
}

// The file a write under path creates or replaces, spelt the same way whatever path's
// spelling; none when it cannot be found.
std::optional<std::string> Landing(const std::string& path) {
  const LinkEnd end = FollowLinks(path);
  if (!end.problem.empty()) return std::nullopt;
  // Only the folder is resolved, because the file itself may not exist yet. realpath allocates the
  // result, which is freed below once copied.
  char* folder = ::realpath(FolderOf(end.path).c_str(), nullptr);
  if (folder == nullptr) return std::nullopt;
  std::string landing = std::string(folder) + "/" + NameIn(end.path);
  std::free(folder);
  return landing;
}

}  // namespace

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

FileTarget FindWritableTarget(const std::string& path) {
  const LinkEnd end = FollowLinks(path);
  FileTarget target;
  target.path = end.path;
  target.problem = end.problem;
  if (!target.problem.empty()) return target;
  // The start of a sentence that the refusals below complete, naming both the name given and the
  // end of its links when they differ.
  const std::string named = end.path == path ? path : path + " leads to " + end.path + ", which";
  // Only a link to nothing is refused here. A plain name with no file goes on to the folder check,
  // with exists left false.
  if (!end.exists && end.path != path) {
    target.problem = named + " is not there (a link to nothing is not followed)";
    return target;
  }
  if (end.exists) {
    if (!S_ISREG(end.status.st_mode)) {
      target.problem = named + " is " + KindOf(end.status.st_mode) + ", not a regular file";
      return target;
    }
    if (!MayWrite(end.path, W_OK)) {
      target.problem = SystemError("cannot write " + end.path);
      return target;
    }
    target.exists = true;
    target.mode = end.status.st_mode;
    target.owner = end.status.st_uid;
    target.group = end.status.st_gid;
    target.device = end.status.st_dev;
    target.inode = end.status.st_ino;
  }
  // The new file is made beside the old one and renamed onto it: that takes the folder.
  const std::string folder = FolderOf(end.path);
  if (!MayWrite(folder, W_OK | X_OK)) {
    target.problem = SystemError("cannot write in the directory " + folder);
  }
  return target;
}

std::string TargetChanged(const std::string& path, const FileTarget& target) {
  const LinkEnd end = FollowLinks(path);
  if (!end.problem.empty()) return end.problem;
  const std::string changed = path + " changed while the file was written";
  // Compared as text, so a link redirected meanwhile is noticed even if its new end is another
  // name for the same file.
  if (end.path != target.path) return changed + " (it leads to " + end.path + " now)";
  if (end.exists != target.exists) {
    return changed + (end.exists ? " (a file is there now)" : " (the file has gone)");
  }
  // Nothing was there before and nothing is there now; with no file, there is no status to compare
  // below.
  if (!end.exists) return "";
  // An inode number is unique only within its device, so both must match.
  if (end.status.st_dev != target.device || end.status.st_ino != target.inode ||
      !S_ISREG(end.status.st_mode)) {
    return changed + " (another file is there now)";
  }
  if (end.status.st_uid != target.owner || end.status.st_gid != target.group) {
    return changed + " (its owner is another now)";
  }
  return "";
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat first {}, second {};
  // stat follows links, and comparing device and inode also recognises hard links, whose paths
  // have nothing in common.
  if (::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0) {
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
  }
  const std::optional<std::string> landing_a = Landing(a);
  const std::optional<std::string> landing_b = Landing(b);
  // A name that cannot be resolved matches nothing, not even itself.
  return landing_a && landing_b && *landing_a == *landing_b;
}

}  // namespace cat940
