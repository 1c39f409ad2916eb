#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/TextLabel.h"
#include "frame/SaveProblemNotice.h"
#include "support/GameScenario.h"

using namespace TavroWordGame;
using engine::PlayerPrefs;

namespace {

class SaveProblem : public GameScenario {
 protected:
  static constexpr const char* PanelPath = "Canvas/Overlay/UIManager/SaveNotice/Panel";

  bool NoticeShown() {
    const engine::SceneObject* panel = PointerDriver::Find(PanelPath);
    return panel && panel->ActiveInHierarchy();
  }
  std::u16string NoticeText() {
    const engine::SceneObject* text = PointerDriver::Find(std::string(PanelPath) + "/Text");
    return text ? text->GetComponent<engine::TextLabel>()->Text() : u"";
  }
  // What a restart would read: a connection of its own to the file.
  int32_t StoredLevel() {
    return engine::PreferenceStore::Open(Folder() / "prefs.db")->GetInt(SeasonsProfile::LevelIndexKEY, -1);
  }
};

// The disk fills during play: the level's end stays in the game, the player reads why it is not
// saved, and once there is room again the game saves it without being asked.
TEST_F(SaveProblem, AFullDiskIsToldOnceAndTheProgressIsSavedWhenThereIsRoom) {
  StartAt(0, 3);
  Start();
  ASSERT_FALSE(NoticeShown());
  // The disk fills: room for nothing more than the file holds now.
  engine::LogCapture log;
  PlayerPrefs::Store().CapFileSize(true);
  EXPECT_FALSE(PlayerPrefs::SetString("filler", std::string(8000, 'f')));
  ASSERT_NO_FATAL_FAILURE(FinishCurrentLevel());
  ASSERT_TRUE(autoPlayer->TakeResult()) << autoPlayer->Problem();
  EXPECT_EQ(Current(), std::make_pair(0, 4)) << "play goes on at the next level";
  EXPECT_EQ(StoredLevel(), 3) << "the file keeps the whole earlier state";
  EXPECT_TRUE(log.Contains("disk full"));

  ASSERT_TRUE(driver->StepUntil([&] { return NoticeShown(); }, 1));
  EXPECT_EQ(NoticeText(),
            SaveProblemNotice::Shown(SaveProblemNotice::Message(engine::PreferenceStore::WriteProblem::DiskFull), 8));
  ASSERT_TRUE(driver->StepUntil([&] { return !NoticeShown(); }, 10)) << "the notice goes after a while";

  PlayerPrefs::Store().CapFileSize(false);
  ASSERT_TRUE(driver->StepUntil([&] { return StoredLevel() == 4; }, 7)) << "saved again within a few seconds";
  EXPECT_FALSE(PlayerPrefs::Store().HasUnsavedWrites());
  EXPECT_EQ(engine::PreferenceStore::Open(Folder() / "prefs.db")->GetInt(Database().CurrencyProfile.Coin.KEY()),
            Coins());

  // Told once in a run, even when the disk fills again.
  PlayerPrefs::Store().CapFileSize(true);
  PlayerPrefs::SetString("filler", std::string(30000, 'g'));
  driver->Step(60);
  EXPECT_FALSE(NoticeShown());
}

// Progress that is not being saved, though no write has failed yet, is told all the same: a store
// with no usable file at all, and a last good copy that a level's end cannot refresh.
TEST_F(SaveProblem, AStoreInMemoryOrACopyThatCannotBeWrittenIsTold) {
  struct Case {
    const char* name;
    std::function<void()> spoil;
    std::function<std::u16string()> message;
  };
  const std::filesystem::path obstacle = Folder() / "prefs.db.bak-new";
  const Case cases[] = {
      {"no usable file", [&] { PlayerPrefs::Open(Folder() / "prefs.db" / "under-a-file" / "prefs.db"); },
       [] { return SaveProblemNotice::Message(engine::PreferenceStore::WriteProblem::NoFile); }},
      {"the last good copy cannot be written",
       [&] {
         std::filesystem::create_directory(obstacle);
         std::ofstream(obstacle / "inside") << "in the way";
       },
       [] { return SaveProblemNotice::BackUpMessage(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.spoil();
    StartAt(0, 3);
    engine::LogCapture log;
    Start();
    ASSERT_NO_FATAL_FAILURE(FinishCurrentLevel());
    ASSERT_TRUE(autoPlayer->TakeResult()) << autoPlayer->Problem();
    // The level's end refreshes the copy on the store's worker; the notice follows once it is done.
    PlayerPrefs::Store().FinishKeeping();
    ASSERT_TRUE(driver->StepUntil([&] { return NoticeShown(); }, 1));
    EXPECT_EQ(NoticeText(), SaveProblemNotice::Shown(c.message(), 8));
    std::filesystem::remove_all(obstacle);
  }
}

}  // namespace
