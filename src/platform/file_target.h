// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a file written under a name lands. A name that is a symbolic link is followed to the
// file at its end, which is the one written (the link stays a link, so that the file it points
// to, in a synced folder say, is the one brought up to date). Only a regular file is written, or
// a new one in a folder that may be written in: never a device, a FIFO, a folder or a socket.
// A link is followed only where the kernel's protected_symlinks would let an open() follow it:
// not one in a sticky, world-writable directory (/tmp) whose owner is neither this user nor the
// directory's owner, which another user may have planted to have the file written elsewhere.

#include <sys/types.h>

#include <string>

namespace cat940 {

// Links followed at most, as the kernel follows them, so that a loop of links ends.
inline constexpr int kMostLinksFollowed = 40;

struct FileTarget {
  std::string path;  // the file to write: the name given, or the end of its links
  bool exists = false;
  // Of the file there now, for its replacement to keep.
  mode_t mode = 0;
  uid_t owner = 0;
  gid_t group = 0;
  // Which file it is, so that the one replaced is the one that was checked.
  dev_t device = 0;
  ino_t inode = 0;
  std::string problem;  // why it may not be written, in plain words; empty when it may
};

// The file a write under path lands in, and whether it may be written: refused for a link to
// nothing (a dangling link is not followed into a file of its own making), a loop of links, a
// target that is not a regular file, a file or a folder that may not be written.
FileTarget FindWritableTarget(const std::string& path);

// Right before the replacement goes in: path still leads where it led when target was found,
// to the same file with the same owner (or still to none). Empty when so; else what changed.
std::string TargetChanged(const std::string& path, const FileTarget& target);

// The directory a path's file stands in: "." for a bare name, "/" for one in the root.
std::string FolderOf(const std::string& path);

// Whether two names lead to one file, whatever their spelling ("x", "./x", a link to it, a
// second hard link); for a name with no file yet, the file that writing under it would create.
bool SameFile(const std::string& a, const std::string& b);

}  // namespace cat940
