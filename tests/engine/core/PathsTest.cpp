/*
 * Checks where the program looks for its assets. AssetsBesideProgram picks between a folder beside
 * the program and the installed data folder, and AssetsDir lets the command line override the
 * environment, which overrides the program's own folder. The last test adds the sources from
 * weakest to strongest, so each new one must win over those already set.
 */
#include "engine/core/Paths.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/FreshProcessTest.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

class PathsTest : public FreshProcessTest {
 protected:
  void TearDown() override { unsetenv("TAVRO_ASSETS_DIR"); }  // the environment is this file's own change
};

TEST_F(PathsTest, AFolderNamedAssetsBesideTheProgramIsTakenFirst) {
  const fs::path program = Folder() / "build";
  fs::create_directories(program / "assets");
  EXPECT_EQ(Paths::AssetsBesideProgram(program), program / "assets");
}

TEST_F(PathsTest, OtherwiseTheInstalledDataFolderOutsideTheProgramsFolder) {
  const fs::path program = Folder() / "usr" / "games";
  // No assets folder is made here, which is what leads to the installed folder.
  fs::create_directories(program);
  const fs::path installed = Paths::AssetsBesideProgram(program);
  EXPECT_EQ(installed, installed.lexically_normal());
  EXPECT_EQ(installed.filename(), "tavro");
  EXPECT_NE(installed.parent_path(), program);
}

TEST_F(PathsTest, TheCommandLineThenTheEnvironmentThenTheProgramsFolderDecide) {
  // The test programs sit in a build folder, where the source tree's assets are linked.
  const fs::path beside = Paths::ProgramFolder() / "assets";
  ASSERT_TRUE(fs::is_directory(beside));
  EXPECT_EQ(Paths::AssetsDir(), beside);

  setenv("TAVRO_ASSETS_DIR", (Folder() / "from-environment").c_str(), 1);
  EXPECT_EQ(Paths::AssetsDir(), Folder() / "from-environment");

  Paths::SetAssetsDir(Folder() / "from-command-line");
  EXPECT_EQ(Paths::AssetsDir(), Folder() / "from-command-line");
}

}  // namespace
}  // namespace engine
