/*
 * Chooses the folders for assets, player data and cache. Each lookup tries an override held in one
 * shared state first, then the environment, then a default worked out from the program's place or
 * the home folder. The overrides are consulted on every call, so a setter also takes effect after
 * earlier lookups. Only EnsureDir creates anything; the lookups may return a folder that does not
 * exist.
 */
#include "engine/core/Paths.h"

#include <cstdlib>
#include <optional>
#include <system_error>

// The installed data folder as seen from the program's folder (games/ -> ../share/tavro); the build
// system sets it from the install layout.
#ifndef TAVRO_ASSETS_FROM_BINARY
#define TAVRO_ASSETS_FROM_BINARY "../share/tavro"
#endif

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

// An empty variable counts as unset. With HOME=/home/u and no XDG_DATA_HOME, the data folder is
// /home/u/.local/share/tavro; without HOME the same tail goes under the system's temporary folder.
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
#ifdef TAVRO_ASSETS_FOLDER
  return TAVRO_ASSETS_FOLDER;  // a build whose assets sit at one fixed place
#else
  // The program does not move while it runs.
  static const std::filesystem::path besideProgram = AssetsBesideProgram(ProgramFolder());
  // Worked out once per process; Reset does not clear it.
  return besideProgram;
#endif
}

// The error code makes a missing folder read as false instead of throwing. From /usr/games the
// fallback is /usr/games/../share/tavro, normalised to /usr/share/tavro without checking that it
// exists.
std::filesystem::path Paths::AssetsBesideProgram(const std::filesystem::path& programFolder) {
  std::error_code error;
  std::filesystem::path inBuildFolder = programFolder / "assets";
  if (std::filesystem::is_directory(inBuildFolder, error)) return inBuildFolder;
  return (programFolder / TAVRO_ASSETS_FROM_BINARY).lexically_normal();
}

std::filesystem::path Paths::ProgramFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) {
    Log::Error("cannot tell where the program is (" + error.message() + "); assets are looked for under " +
               std::filesystem::current_path(error).string());
    return std::filesystem::current_path(error);
  }
  return program.parent_path();
}
void Paths::SetAssetsDir(std::filesystem::path dir) { State().assets = std::move(dir); }

// Repeats the first two tests of AssetsDir, so a change to one belongs in both.
bool Paths::AssetsDirGiven() {
  const char* env = std::getenv("TAVRO_ASSETS_DIR");
  return State().assets || (env && *env);
}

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
  // The error code is tested, not the return value, which is also false when the folder already
  // exists.
  if (error) {
    Log::Error("cannot create folder " + dir.string() + ": " + error.message());
    return false;
  }
  return true;
}

void Paths::Reset() { State() = {}; }

}  // namespace engine
