#pragma once
#include <filesystem>
#include <optional>

#include "engine/prefs/TempFolder.h"
#include "support/TestEngine.h"

// An assets folder for one test: the game's own canvas, animations, overlay and managers, with the
// test pages and templates of tests/data/frame beside them.
class FrameAssets {
 public:
  FrameAssets() {
    namespace fs = std::filesystem;
    const fs::path shipped = TAVRO_SOURCE_ASSETS;
    for (const char* part : {"Pages/Canvas.json", "Animations", "Overlay", "Managers"}) {
      const fs::path target = folder_.Path() / part;
      fs::create_directories(target.parent_path());
      fs::copy(shipped / part, target, fs::copy_options::recursive);
    }
    fs::copy(TAVRO_TEST_DATA "/frame", folder_.Path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    assets_.emplace(folder_.Path());
  }

  const std::filesystem::path& Path() const { return folder_.Path(); }

 private:
  TempFolder folder_;
  std::optional<ScopedAssets> assets_;
};
