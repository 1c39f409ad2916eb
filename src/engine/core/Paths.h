#pragma once
#include <filesystem>

namespace engine {

// Where the game reads its assets and keeps the player's files.
class Paths {
 public:
  // --assets, else $TAVRO_ASSETS_DIR, else found from the program's own folder (AssetsBesideProgram);
  // a build that packs its assets at a fixed place (the browser's) names it as TAVRO_ASSETS_FOLDER.
  static std::filesystem::path AssetsDir();
  static void SetAssetsDir(std::filesystem::path dir);
  // Whether the assets are ones the player pointed the game at (--assets or $TAVRO_ASSETS_DIR)
  // rather than the ones it was built and tested with.
  static bool AssetsDirGiven();

  // programFolder/assets when it is a folder (a build folder links the source tree's assets there),
  // else the installed data folder relative to programFolder (share/tavro beside games/).
  static std::filesystem::path AssetsBesideProgram(const std::filesystem::path& programFolder);
  // The folder of the running program's file, symbolic links resolved.
  static std::filesystem::path ProgramFolder();

  // The player's data folder: --data-dir, else $XDG_DATA_HOME/tavro, else ~/.local/share/tavro.
  static std::filesystem::path DataDir();
  static void SetDataDir(std::filesystem::path dir);

  // The temporary cache folder: $XDG_CACHE_HOME/tavro, else ~/.cache/tavro.
  static std::filesystem::path CacheDir();
  static void SetCacheDir(std::filesystem::path dir);

  // Creates the folder if needed; returns false (and logs) when it cannot.
  static bool EnsureDir(const std::filesystem::path& dir);

  // Forgets every override (tests).
  static void Reset();
};

}  // namespace engine
