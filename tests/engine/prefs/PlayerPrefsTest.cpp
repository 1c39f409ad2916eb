/*
 * Drives the static PlayerPrefs interface against preference files in the test's own folder. The
 * tests share one process-wide open store, so they choose it with Open or let the first write open
 * the default one. What was stored is then checked through a separate PreferenceStore on the same
 * path, or by switching files.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

#include "engine/core/Paths.h"
#include "support/FreshProcessTest.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

class PlayerPrefsTest : public FreshProcessTest {};

TEST_F(PlayerPrefsTest, OpensLazilyInTheDataFolder) {
  const fs::path dataDir = Folder() / "data" / "tavro";
  Paths::SetDataDir(dataDir);
  // Neither naming the data folder nor closing with nothing open may create it; the SetInt below
  // does, with no Open call before it.
  PlayerPrefs::Close();
  EXPECT_FALSE(fs::exists(dataDir));

  EXPECT_TRUE(PlayerPrefs::SetInt("Currency_Coin", 250));
  EXPECT_EQ(PlayerPrefs::DefaultPath(), dataDir / "prefs.db");
  PlayerPrefs::Close();
  EXPECT_EQ(PreferenceStore::Open(dataDir / "prefs.db")->GetInt("Currency_Coin"), 250);
}

TEST_F(PlayerPrefsTest, ReadsWhatAnEarlierRunStored) {
  const fs::path path = Folder() / "prefs.db";
  {
    // The block ends this store before PlayerPrefs opens the same file, so the values can only
    // come from disk.
    const auto earlier = PreferenceStore::Open(path);
    earlier->SetInt("SeasonIndex", 2);
    earlier->SetFloat("Music", 0.75f);
    earlier->SetString("Rated", "True");
  }
  PlayerPrefs::Open(path);
  EXPECT_EQ(PlayerPrefs::GetInt("SeasonIndex"), 2);
  EXPECT_EQ(PlayerPrefs::GetFloat("Music"), 0.75f);
  EXPECT_EQ(PlayerPrefs::GetString("Rated"), "True");
  EXPECT_TRUE(PlayerPrefs::HasKey("Rated"));
  EXPECT_FALSE(PlayerPrefs::HasKey("GameState"));
}

TEST_F(PlayerPrefsTest, WritesReachTheFileAtOnceAndSaveFlushes) {
  const fs::path path = Folder() / "prefs.db";
  PlayerPrefs::Open(path);
  PlayerPrefs::SetInt("LevelIndex", 4);
  PlayerPrefs::SetString("gone", "x");
  PlayerPrefs::DeleteKey("gone");
  {
    // Opened while PlayerPrefs still holds the file and before Save is called, so these reads show
    // that writes and deletions don't wait for it.
    const auto other = PreferenceStore::Open(path);
    EXPECT_EQ(other->GetInt("LevelIndex"), 4);
    EXPECT_FALSE(other->HasKey("gone"));
  }
  EXPECT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PreferenceStore::Open(path)->HasKey("LevelIndex"));
}

TEST_F(PlayerPrefsTest, OpenSwitchesToAnotherStore) {
  PlayerPrefs::Open(Folder() / "a.db");
  PlayerPrefs::SetInt("k", 1);
  PlayerPrefs::Open(Folder() / "b.db");
  EXPECT_FALSE(PlayerPrefs::HasKey("k"));
  PlayerPrefs::Open(Folder() / "a.db");
  EXPECT_EQ(PlayerPrefs::GetInt("k"), 1);
}

}  // namespace
}  // namespace engine
