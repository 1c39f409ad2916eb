#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace TavroWordGame {

// The checksums of the content files as the content tools wrote and checked them, kept in
// content.stamp beside them: a start that finds the files it plays unchanged need not run the
// content rules over them again. A missing or unreadable stamp matches nothing.
class ContentStamp {
 public:
  static constexpr std::string_view FileName = "content.stamp";

  static uint64_t Checksum(std::string_view fileName, std::string_view bytes);
  static uint64_t Checksum(std::string_view fileName, std::span<const uint8_t> bytes) {
    return Checksum(fileName, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }

  // The stamp of a content folder; empty when it has none or it cannot be read.
  static ContentStamp Read(const std::filesystem::path& contentDir);
  // One line a file: its name, a space, its checksum in hexadecimal.
  static std::optional<ContentStamp> Parse(std::string_view text);
  std::string Text() const;

  // For the content tools, once the content of a folder passed the checker: compiles its
  // seasons.json into seasons.compiled and stamps it. False with the reason on failure.
  static bool StampCheckedContent(const std::filesystem::path& contentDir, std::string& error);

  void Set(const std::string& fileName, uint64_t checksum) { checksums_[fileName] = checksum; }
  // Whether these bytes are the ones the stamp holds for the file.
  bool Matches(std::string_view fileName, std::string_view bytes) const {
    return Matches(fileName, Checksum(fileName, bytes));
  }
  // The same for bytes whose Checksum the caller already has.
  bool Matches(std::string_view fileName, uint64_t checksum) const;
  bool operator==(const ContentStamp&) const = default;

 private:
  std::map<std::string, uint64_t, std::less<>> checksums_;
};

}  // namespace TavroWordGame
