/*
 * Finds a free name beside a path and renames the entry to it, so its contents are neither opened
 * nor copied. Move relies on FreeName for the name; OddEntry changes nothing and returns a phrase
 * that callers fit into their log messages.
 */
#include "engine/prefs/KeptAside.h"

#include <cerrno>
#include <ctime>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

std::optional<fs::path> KeptAside::FreeName(const fs::path& path, std::string_view label) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  // Appended piece by piece: g++ 12 at -O3 reports a false overflow in a chain of + on strings.
  std::string suffix = ".";
  suffix.append(label).append("-").append(stamp);
  fs::path base = path;
  base += suffix;
  // The first try is bare and later ones end in -2 to -99, so moves within one second still get
  // different names.
  for (int n = 1; n < 100; ++n) {
    fs::path candidate = base;
    if (n > 1) candidate += std::string("-").append(std::to_string(n));
    std::error_code error;
    // The link itself is checked, not its target: rename would replace a dangling link that status
    // reports as missing.
    if (fs::symlink_status(candidate, error).type() == fs::file_type::not_found) return candidate;
  }
  return std::nullopt;
}

std::optional<fs::path> KeptAside::Move(const fs::path& path, std::string_view label, std::string& error) {
  auto aside = FreeName(path, label);
  if (!aside) {
    error = "no free name beside it";
    return std::nullopt;
  }
  std::error_code failure;
  fs::rename(path, *aside, failure);
  if (failure) {
    error = failure.message();
    return std::nullopt;
  }
  return aside;
}

std::optional<std::string> KeptAside::OddEntry(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (error && error.value() == ELOOP) return "a symbolic link that leads round in a loop";
  if (!error && fs::is_directory(status)) return "a folder";
  return std::nullopt;
}

}  // namespace engine
