#include "engine/core/Paths.h"

#include <cstdlib>
#include <optional>
#include <system_error>

#include "engine/base/Log.h"

namespace engine {
namespace {
struct Overrides {
  std::optional<std::filesystem::path> assets, data, cache;
};
Overrides& State() {
  static Overrides overrides;
  return overrides;
}

std::filesystem::path FromXdg(const char* variable, const char* fallbackUnderHome) {
  if (const char* xdg = std::getenv(variable); xdg && *xdg) return std::filesystem::path(xdg) / "tavro";
  const char* home = std::getenv("HOME");
  std::filesystem::path base = (home && *home) ? std::filesystem::path(home) : std::filesystem::temp_directory_path();
  return base / fallbackUnderHome / "tavro";
}
}  // namespace

std::filesystem::path Paths::AssetsDir() {
  if (State().assets) return *State().assets;
  if (const char* env = std::getenv("TAVRO_ASSETS_DIR"); env && *env) return env;
  return TAVRO_SOURCE_ASSETS;
}
void Paths::SetAssetsDir(std::filesystem::path dir) { State().assets = std::move(dir); }

std::filesystem::path Paths::DataDir() {
  if (State().data) return *State().data;
  return FromXdg("XDG_DATA_HOME", ".local/share");
}
void Paths::SetDataDir(std::filesystem::path dir) { State().data = std::move(dir); }

std::filesystem::path Paths::CacheDir() {
  if (State().cache) return *State().cache;
  return FromXdg("XDG_CACHE_HOME", ".cache");
}
void Paths::SetCacheDir(std::filesystem::path dir) { State().cache = std::move(dir); }

bool Paths::EnsureDir(const std::filesystem::path& dir) {
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) {
    Log::Error("cannot create folder " + dir.string() + ": " + error.message());
    return false;
  }
  return true;
}

void Paths::Reset() { State() = {}; }

}  // namespace engine
