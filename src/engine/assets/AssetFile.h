#pragma once
#include <filesystem>
#include <string>

namespace engine {

// What keeps a file of the assets from being read, in words that follow its name in a log line.
// Every asset reader asks it before opening a file, so that a folder, a loop of links or a special
// file in a file's place is named as such and never read as a file of some other size.
class AssetFile {
 public:
  // Empty when file is a regular file (through any links); else what is wrong with it, such as
  // "does not exist", "is a folder, not a file" or "cannot be opened: Too many levels of symbolic links".
  static std::string Problem(const std::filesystem::path& file);
  // Whether anything is at file: a folder, a dangling link or a loop of links too.
  static bool IsThere(const std::filesystem::path& file);
};

}  // namespace engine
