// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A private folder for a test's real files, removed at the end.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace cat940::testing {

// Creates a folder under the system's temporary directory, lends out paths in it and deletes it
// with its contents on destruction. The process id in its name keeps test programs running side by
// side apart.
class TempFolder {
 public:
  explicit TempFolder(const std::string& name)
      : path_(std::filesystem::temp_directory_path() / (name + "." + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    // Taking the error code keeps a failed removal from throwing out of the destructor, which
    // would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // A copy's destructor would delete the folder under the original.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string PathOf(const std::string& name) const { return (path_ / name).string(); }
  static void Write(const std::string& file, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text can be read back on
    // return.
    std::ofstream(file, std::ios::binary) << text;
  }
  // A file that cannot be opened gives an empty string, just as an empty file does.
  static std::string Contents(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The names in the folder, in no particular order.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace cat940::testing
