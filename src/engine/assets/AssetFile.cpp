/*
 * Classifies a path by its file status without opening it; the error_code overloads turn a failed
 * lookup into a result, not an exception.
 */
#include "engine/assets/AssetFile.h"

#include <system_error>

namespace engine {

std::string AssetFile::Problem(const std::filesystem::path& file) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  // Tested before error, which a missing file may set as well.
  if (status.type() == std::filesystem::file_type::not_found) return "does not exist";
  if (error) return "cannot be opened: " + error.message();
  if (std::filesystem::is_directory(status)) return "is a folder, not a file";
  if (!std::filesystem::is_regular_file(status)) return "is not a regular file";
  return {};
}

bool AssetFile::IsThere(const std::filesystem::path& file) {
  std::error_code error;
  return std::filesystem::symlink_status(file, error).type() != std::filesystem::file_type::not_found && !error;
}

}  // namespace engine
