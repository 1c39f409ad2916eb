#pragma once
#include <filesystem>
#include <optional>

#include "support/TempFolder.h"
#include "support/TestEngine.h"

// The assets and player folders for one test: the test pages and templates of tests/fixtures/frame
// beside the game's own canvas, animations, overlay, managers, content and sounds (linked, not
// copied). The fixture holding it gives the fresh data folder (FreshProcessTest).
class FrameAssets {
 public:
  FrameAssets() {
    namespace fs = std::filesystem;
    fs::copy(TAVRO_TEST_FIXTURES "/frame", folder_.Path() / "assets", fs::copy_options::recursive);
    const fs::path shipped = TAVRO_SOURCE_ASSETS;
    for (const char* part : {"Pages/Canvas.json", "Animations", "Overlay", "Managers", "content", "Sounds"})
      LinkTree(shipped / part, folder_.Path() / "assets" / part);
    assets_.emplace(folder_.Path() / "assets");
  }

 private:
  // Links every file below from into the same place below to, where the test data has none.
  static void LinkTree(const std::filesystem::path& from, const std::filesystem::path& to) {
    namespace fs = std::filesystem;
    if (fs::is_directory(from)) {
      fs::create_directories(to);
      for (const auto& entry : fs::directory_iterator(from)) LinkTree(entry.path(), to / entry.path().filename());
    } else if (!fs::exists(to)) {
      fs::create_directories(to.parent_path());
      fs::create_symlink(from, to);
    }
  }

  TempFolder folder_;
  std::optional<ScopedAssets> assets_;
};
