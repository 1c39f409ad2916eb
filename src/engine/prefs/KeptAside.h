#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Keeps a player's file that cannot be used (damaged, or something else in its place) under a name
// of its own beside it, name.LABEL-20240307-140509[-N]: never overwritten, so every such copy stays.
class KeptAside {
 public:
  // A name beside path, with label and the local time, that nothing has yet.
  static std::optional<std::filesystem::path> FreeName(const std::filesystem::path& path, std::string_view label);
  // Moves path (a file, a folder or a link) to a FreeName. The new name, or none with the reason in
  // error.
  static std::optional<std::filesystem::path> Move(const std::filesystem::path& path, std::string_view label,
                                                   std::string& error);
  // What stands in a file's place when no file can be opened there: a folder, or a symbolic link that
  // leads round in a loop. None for a file, a link to one, or nothing at all.
  static std::optional<std::string> OddEntry(const std::filesystem::path& path);
};

}  // namespace engine
