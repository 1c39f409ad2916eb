/*
 * Checks how the player's place in the seasons, the coins paid for levels and the extra words are
 * kept in memory and in PlayerPrefs. Most tests write the stored keys first, rebuild the database
 * with Restart so that it loads them, act on SeasonsData and then compare both the object and the
 * keys. Finishing a level moves the indices and the balance at once, while the coins and the end
 * action wait for the store's sync. The later tests bind a profile or a reward by hand to load
 * unusual content.
 */
#include "data/SeasonsProfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "data/DatabaseFixture.h"
#include "data/KeyPrefsHelper.h"
#include "engine/base/Log.h"
#include "engine/core/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "frame/UIManager.h"
#include "support/HeldLogSync.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

namespace TavroWordGame {
namespace {

using engine::LogCapture;
using engine::PlayerPrefs;
using ZintarEngine::KeyPrefsHelper;

class SeasonsProfileTest : public DatabaseFixture {
 protected:
  // A database whose player stands on this level.
  SeasonsProfile& StartAt(int32_t season, int32_t level) {
    // Both keys must be written before Restart, since the rebuilt database takes its place in the
    // game from them as it loads.
    PlayerPrefs::SetInt("SeasonIndex", season);
    PlayerPrefs::SetInt("LevelIndex", level);
    return Restart().SeasonsData;
  }
  // The balance in memory. Tests compare it with the stored Currency_Coin to see that a payment
  // was also saved.
  int32_t Coins() { return Database().CurrencyProfile.Coin.Value(); }
};

TEST_F(SeasonsProfileTest, TheDatabaseNamesTheSeasonRecordsTheWayTheGameDoes) {
  using Level = DatabaseManager::SeasonsProfile::LevelDataClass;
  using Season = DatabaseManager::SeasonsProfile::SeasonGameClass;
  using Step = DatabaseManager::SeasonsProfile::ExtraWordRewardClass::StepClass;
  // Checked at compile time: the nested names must be the very same types, not merely alike ones,
  // so that records pass between the two spellings without conversion.
  static_assert(std::is_same_v<Level, LevelDataClass>);
  static_assert(std::is_same_v<Season, SeasonGameClass>);
  static_assert(std::is_same_v<Step, ExtraWordRewardClass::StepClass>);
  const SeasonsProfile& seasons = Database().SeasonsData;
  // Addresses are compared, not values: the current season and level are references into Seasons.
  // GetReward depends on this, as it tells the current level from an equal copy.
  EXPECT_EQ(&seasons.CurrentSeason(), &seasons.Seasons[0]);
  EXPECT_EQ(&seasons.CurrentLevel(), &seasons.Seasons[0].Levels[0]);
}

// Finishing the current level from three places, with the overlay in the scene to fly the coins.
TEST_F(SeasonsProfileTest, OpenNextLevelPaysOpensWritesAndFliesTheCoins) {
  struct Case {
    const char* name;
    int32_t season, level;
    int32_t paid;
    int32_t nextSeason, nextLevel;
    bool flies;
  };
  // The first season has three levels, so index 2 ends it: the season bonus of 100 and the level's
  // own 12 are paid, and play moves to level 0 of season 1. The second season has two, so 1/1 is
  // the last level of the game: it pays nothing, the indices stay, and no coins fly.
  const Case cases[] = {
      {"in the middle of a season", 0, 0, 10, 0, 1, true},
      {"at the end of a season: the bonus and the level", 0, 2, 100 + 12, 1, 0, true},
      {"at the end of the game", 1, 1, 0, 1, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SeasonsProfile& seasons = StartAt(c.season, c.level);
    LogCapture quiet;  // the fixture has no canvas for the overlay to sit on
    engine::SceneObject* overlayObject = engine::Templates::Instantiate("Overlay", nullptr);
    ASSERT_NE(overlayObject, nullptr);
    UIManager* overlay = overlayObject->GetComponent<UIManager>();
    ASSERT_EQ(UIManager::Instance(), overlay);

    // Taken after the restart and compared as a difference, so the result does not depend on what
    // the earlier cases paid.
    const int32_t before = Coins();
    // Asked before OpenNextLevel, because afterwards the current level is another one and the
    // finished level would be worth 0.
    EXPECT_EQ(seasons.GetReward(seasons.CurrentLevel()), c.paid) << "what the result page shows";
    int endCalls = 0;
    seasons.OpenNextLevel([&] { ++endCalls; });

    EXPECT_EQ(Coins(), before + c.paid);
    EXPECT_EQ(PlayerPrefs::GetInt("Currency_Coin"), before + c.paid);
    EXPECT_EQ(seasons.currentSeasonIndex(), c.nextSeason);
    EXPECT_EQ(seasons.currentLevelIndex(), c.nextLevel);
    EXPECT_EQ(PlayerPrefs::GetInt("SeasonIndex", -1), c.nextSeason);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelIndex", -1), c.nextLevel);
    // Where coins fly, the action must still be waiting here: the indices and the balance have
    // changed already, but the flight has not begun.
    EXPECT_EQ(endCalls, c.flies ? 0 : 1) << "with no flight the action runs at once";

    PlayerPrefs::Store().WaitForLogSync();  // the store's worker, as a disk would, in its own time
    bool coinSeen = false;
    // The limit of 600 frames turns an action that never comes into a failed check below instead
    // of an endless loop.
    for (int frame = 0; frame < 600 && endCalls == 0; ++frame) {
      test->Step();
      for (size_t i = 0; i < overlay->CoinEffect.ItemCount(); ++i)
        coinSeen = coinSeen || overlay->CoinEffect.Item(i)->ActiveSelf();
    }
    // Thirty more frames would show a second call of the action, which the loop above misses
    // because it stops at the first.
    test->Step(30);
    EXPECT_EQ(coinSeen, c.flies);
    EXPECT_EQ(endCalls, 1) << "the action runs once, when the flight ends";
  }
}

// The overlay only shows the payment. Without one the level must still advance and the caller must
// still get its action, or the game would stay on the finished level's page.
TEST_F(SeasonsProfileTest, WithoutAnOverlayTheLevelStillEndsAndTheActionRuns) {
  SeasonsProfile& seasons = Database().SeasonsData;
  LogCapture log;
  int endCalls = 0;
  seasons.OpenNextLevel([&] { ++endCalls; });
  EXPECT_EQ(seasons.currentLevelIndex(), 1);
  // The action is counted after the sync and one more frame, while the index above has moved as
  // soon as OpenNextLevel returns.
  PlayerPrefs::Store().WaitForLogSync();
  test->Step();
  EXPECT_EQ(endCalls, 1);
  EXPECT_TRUE(log.Contains("no overlay"));
}

// A level pays (its coins fly to the counter) only once the store's worker has synced its commit:
// with the disk held, frames go on and nothing flies; the commit is in the file meanwhile.
TEST_F(SeasonsProfileTest, TheCoinsFlyOnlyOnceTheLevelIsDurableAndTheFramesRunMeanwhile) {
  SeasonsProfile& seasons = StartAt(0, 0);
  LogCapture quiet;  // the fixture has no canvas for the overlay to sit on
  engine::SceneObject* overlayObject = engine::Templates::Instantiate("Overlay", nullptr);
  ASSERT_NE(overlayObject, nullptr);
  const UIManager* overlay = overlayObject->GetComponent<UIManager>();
  const auto flying = [&] {
    for (size_t i = 0; i < overlay->CoinEffect.ItemCount(); ++i)
      if (overlay->CoinEffect.Item(i)->ActiveSelf()) return true;
    return false;
  };
  int endCalls = 0;
  {
    // Made before OpenNextLevel, so that the sync of that level's commit is the one held back. The
    // block ends the hold before the flight is looked for.
    HeldLogSync disk([] { PlayerPrefs::Store().FinishKeeping(); });
    seasons.OpenNextLevel([&] { ++endCalls; });
    bool flew = false;
    // Ten frames pass while the disk is held, which shows that the frame loop does not block on
    // the sync.
    for (int frame = 0; frame < 10; ++frame) {
      test->Step();
      flew = flew || flying();
    }
    EXPECT_FALSE(flew) << "the coins wait for the sync";
    EXPECT_EQ(endCalls, 0);
    EXPECT_TRUE(PlayerPrefs::SavePending());
    // A second store opened on the same file reads the new index. The commit is thus written
    // already, and SavePending above tells only that it is not yet synced.
    EXPECT_EQ(engine::PreferenceStore::Open(PrefsFile())->GetInt("LevelIndex", -1), 1) << "the commit is written";
    // The hold is released before the wait, which would otherwise be for a sync that cannot
    // finish.
    disk.Release();
    PlayerPrefs::Store().WaitForLogSync();
  }
  bool flew = false;
  // Only from here on may the coins be seen: the sync is done, and the flight runs until it calls
  // the action.
  for (int frame = 0; frame < 600 && endCalls == 0; ++frame) {
    test->Step();
    flew = flew || flying();
  }
  EXPECT_TRUE(flew);
  EXPECT_EQ(endCalls, 1);
}

TEST_F(SeasonsProfileTest, ReplayingAnyOtherLevelPaysNothing) {
  const SeasonsProfile& seasons = StartAt(0, 1);
  // A copy equal in value but at another address. It must pay nothing, because a level is current
  // by its place in Seasons and not by its contents.
  const LevelDataClass copyOfCurrent = seasons.CurrentLevel();
  EXPECT_EQ(seasons.GetReward(seasons.CurrentLevel()), 11);
  EXPECT_EQ(seasons.GetReward(seasons.Seasons[0].Levels[0]), 0) << "an earlier level of the same season";
  EXPECT_EQ(seasons.GetReward(seasons.Seasons[1].Levels[0]), 0) << "a later level";
  EXPECT_EQ(seasons.GetReward(copyOfCurrent), 0) << "an equal record is not the current level";
}

// Levels of three, three and two answers, then of two and two.
TEST_F(SeasonsProfileTest, ThePlayedTotalsCountEveryLevelUpToTheCurrentOneAndItsAnswers) {
  struct Case {
    int32_t season, level;
    int64_t levels, words;
  };
  // The current level is counted too, so the first one already gives 1 level and 3 words. For
  // season 1, level 0 the count is 3 + 1 = 4 levels and 3 + 3 + 2 + 2 = 10 words.
  const Case cases[] = {{0, 0, 1, 3}, {0, 2, 3, 8}, {1, 0, 4, 10}, {1, 1, 5, 12}};
  for (const Case& c : cases) {
    const SeasonsProfile::Totals totals = StartAt(c.season, c.level).PlayedTotals();
    EXPECT_EQ(totals.levels, c.levels) << c.season << "/" << c.level;
    EXPECT_EQ(totals.words, c.words) << c.season << "/" << c.level;
  }
}

TEST_F(SeasonsProfileTest, StoredIndicesOutsideTheContentReadAsItsNearestLevel) {
  struct Case {
    int32_t storedSeason, storedLevel;
    int32_t season, level;
  };
  // The season is brought into range first and the level then within that season: 7/7 becomes
  // season 1 and its last level 1, while 0/9 stays in season 0 and stops at level 2. Negative
  // indices become 0.
  const Case cases[] = {{5, 0, 1, 0}, {0, 9, 0, 2}, {7, 7, 1, 1}, {-2, -3, 0, 0}};
  for (const Case& c : cases) {
    LogCapture log;
    const SeasonsProfile& seasons = StartAt(c.storedSeason, c.storedLevel);
    EXPECT_EQ(seasons.currentSeasonIndex(), c.season) << c.storedSeason;
    EXPECT_EQ(seasons.currentLevelIndex(), c.level) << c.storedLevel;
    EXPECT_TRUE(log.Contains("outside the content"));
    // The references must follow the corrected indices, since the stored ones would reach past the
    // lists.
    EXPECT_EQ(&seasons.CurrentLevel(),
              &seasons.Seasons[static_cast<size_t>(c.season)].Levels[static_cast<size_t>(c.level)]);
  }
}

TEST_F(SeasonsProfileTest, AnExtraWordCountsOnceInTheWholeGame) {
  SeasonsProfile& seasons = Database().SeasonsData;
  EXPECT_FALSE(seasons.IsExtraWordFinded(u"بادام"));
  seasons.AddToExtraWordFinded(u"بادام");
  seasons.AddToExtraWordFinded(u"سرما");
  EXPECT_EQ(KeyPrefsHelper::GetType("ExtraWordsFinded", std::vector<std::u16string>{}),
            (std::vector<std::u16string>{u"بادام", u"سرما"}))
      << "the list is written at once";

  LogCapture quiet;
  // A null end action is allowed. The move to the next level shows that the found words belong to
  // the whole game and not to one level.
  seasons.OpenNextLevel(nullptr);
  LogCapture log;
  EXPECT_TRUE(seasons.IsExtraWordFinded(u"سرما")) << "found in an earlier level";
  EXPECT_TRUE(log.Contains("Item: سرما / extraWordsFinded: سرما"));
  // Words match only as a whole: neither the word with a space after it nor its first three
  // letters count as found.
  EXPECT_FALSE(seasons.IsExtraWordFinded(u"سرما "));
  EXPECT_FALSE(seasons.IsExtraWordFinded(u"سرم"));
  EXPECT_EQ(Restart().SeasonsData.extraWordsFinded, (std::vector<std::u16string>{u"بادام", u"سرما"}));
}

TEST_F(SeasonsProfileTest, AnUnreadableFoundWordListIsKeptAsideAndTheRestLoads) {
  for (const char* stored : {"", "not Base64 at all!"}) {
    // Frees the name of the kept copy, because a copy kept before is not overwritten and the next
    // would go to a numbered key.
    PlayerPrefs::DeleteKey("ExtraWordsFinded_Unreadable");
    PlayerPrefs::SetString("ExtraWordsFinded", stored);
    // A value beside the damaged one. It must load as usual, so that one unreadable list does not
    // cost the player the rest of the progress.
    PlayerPrefs::SetInt("ExtraWordCount", 4);
    LogCapture log;
    SeasonsProfile& seasons = StartAt(1, 0);
    EXPECT_TRUE(log.Contains("\"ExtraWordsFinded\" cannot be read")) << stored;
    EXPECT_TRUE(log.Contains("kept under \"ExtraWordsFinded_Unreadable\"")) << stored;
    EXPECT_TRUE(seasons.extraWordsFinded.empty());
    EXPECT_EQ(seasons.currentSeasonIndex(), 1);
    EXPECT_EQ(seasons.ExtraWordReward.Value(), 4);

    // Adding a word writes the list anew under its own key. The unreadable text must already be
    // elsewhere by then, or this save would destroy it.
    seasons.AddToExtraWordFinded(u"بادام");
    EXPECT_EQ(PlayerPrefs::GetString("ExtraWordsFinded_Unreadable", "missing"), stored) << "the save keeps it";
  }
  // A value of another kind, and a second unreadable list beside the one kept before.
  PlayerPrefs::SetInt("ExtraWordsFinded", 7);
  LogCapture log;
  EXPECT_TRUE(StartAt(1, 0).extraWordsFinded.empty());
  // The plain name still holds the text from the last pass of the loop, so this value goes to the
  // name ending in _2. It is kept as the integer it was and not turned into text.
  EXPECT_EQ(PlayerPrefs::GetInt("ExtraWordsFinded_Unreadable_2", -1), 7);
  EXPECT_EQ(PlayerPrefs::GetString("ExtraWordsFinded_Unreadable", "missing"), "not Base64 at all!");
  EXPECT_TRUE(log.Contains("kept under \"ExtraWordsFinded_Unreadable_2\""));
}

TEST_F(SeasonsProfileTest, TheExtraWordRewardPaysItsStepAndCarriesTheRestOver) {
  // Steps (10 words, 25 coins), (20 words, 50 coins).
  struct Case {
    int32_t value, step;
    bool ready;
    int32_t paid;
    int32_t valueAfter, stepAfter;
  };
  // The count of the step is taken off and the rest stays: 12 words at step 0 pay 25 coins and
  // leave 12 - 10 = 2 at step 1. The last step repeats, and one call pays one step only: 45 words
  // at step 1 pay 50 and leave 25, though 25 would be enough for another reward.
  const Case cases[] = {
      {12, 0, true, 25, 2, 1}, {20, 1, true, 50, 0, 1},  {9, 0, false, 0, 9, 0},
      {10, 0, true, 25, 0, 1}, {45, 1, true, 50, 25, 1}, {19, 1, false, 0, 19, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " words at step " + std::to_string(c.step));
    PlayerPrefs::SetInt("ExtraWordCount", c.value);
    PlayerPrefs::SetInt("ExtraWordStepIndex", c.step);
    ExtraWordRewardClass& reward = Restart().SeasonsData.ExtraWordReward;
    const int32_t before = Coins();
    EXPECT_EQ(reward.RewardReady(), c.ready);
    // Called for the cases that are not ready as well: GetReward checks the count itself and then
    // changes neither the coins nor the step.
    reward.GetReward();
    EXPECT_EQ(Coins() - before, c.paid);
    EXPECT_EQ(PlayerPrefs::GetInt("Currency_Coin"), before + c.paid) << "the balance is written at once";
    EXPECT_EQ(reward.Value(), c.valueAfter);
    EXPECT_EQ(reward.StepIndex(), c.stepAfter);
    EXPECT_EQ(PlayerPrefs::GetInt("ExtraWordCount"), c.valueAfter);
    EXPECT_EQ(PlayerPrefs::GetInt("ExtraWordStepIndex"), c.stepAfter);
  }
}

TEST_F(SeasonsProfileTest, EachNewExtraWordIsCountedAndWritten) {
  ExtraWordRewardClass& reward = Database().SeasonsData.ExtraWordReward;
  // The first step asks for 10 words, so the reward turns ready exactly at the tenth. The count is
  // stored after each word and not only when a reward is taken.
  for (int i = 1; i <= 10; ++i) {
    reward.AddValue();
    EXPECT_EQ(PlayerPrefs::GetInt("ExtraWordCount"), i);
    EXPECT_EQ(reward.RewardReady(), i >= 10) << i;
  }
}

TEST_F(SeasonsProfileTest, AStoredStepPastTheLadderReadsAsTheLastStep) {
  // The ladder has two steps, so a stored 9 is read as index 1, the step of 20 words.
  PlayerPrefs::SetInt("ExtraWordStepIndex", 9);
  LogCapture log;
  const ExtraWordRewardClass& reward = Restart().SeasonsData.ExtraWordReward;
  EXPECT_EQ(reward.StepIndex(), 1);
  EXPECT_EQ(reward.CurrentStep().count, 20);
  EXPECT_TRUE(log.Contains("\"ExtraWordStepIndex\" holds 9"));
}

TEST_F(SeasonsProfileTest, ALadderAuthoredWithoutStepsFallsBackToTheDefaultOne) {
  ExtraWordRewardClass reward;
  // Binding an empty array leaves the ladder empty, and it is Load that puts the default steps in.
  // Without them CurrentStep would have no step to return.
  engine::Fields::BindRecord(nlohmann::json{{"Steps", nlohmann::json::array()}}, reward, "ExtraWordReward");
  ASSERT_TRUE(reward.Steps.empty());
  LogCapture log;
  reward.Load();
  EXPECT_TRUE(log.Contains("no authored steps"));
  ASSERT_EQ(reward.Steps.size(), ExtraWordRewardClass::DefaultSteps().size());
  EXPECT_EQ(reward.CurrentStep().count, ExtraWordRewardClass::DefaultSteps()[0].count);
  EXPECT_FALSE(reward.RewardReady());
}

TEST_F(SeasonsProfileTest, TheContentFolderMustLieInsideTheAssets) {
  struct Case {
    const char* folder;
    size_t seasons;
  };
  // The folder is judged by where the path leads and not by how it begins: the third one starts in
  // content but climbs out again through its two parent steps.
  const Case cases[] = {{"content", 2},
                        {"../database/content", 0},
                        {"content/../../database/content", 0},
                        {TAVRO_TEST_FIXTURES "/database/content", 0},
                        {"", 0}};
  for (const Case& c : cases) {
    SeasonsProfile seasons;
    engine::Fields::BindRecord(nlohmann::json{{"content", c.folder}}, seasons, "SeasonsData");
    LogCapture log;
    seasons.LoadContent();
    EXPECT_EQ(seasons.Seasons.size(), c.seasons) << c.folder;
    // The message and the empty season list go together: a refused folder is logged, and an
    // accepted one must not be.
    EXPECT_EQ(log.Contains("is not a folder inside the assets"), c.seasons == 0) << c.folder;
  }
}

// Content of its own in a folder of assets of its own.
class LoadedContent {
 public:
  // Writes the given text as seasons.json and loads it at once, so a test only has to look at the
  // resulting seasons and log.
  explicit LoadedContent(const std::string& seasonsJson) {
    std::filesystem::create_directories(assets.Path() / "content" / "extra_words");
    std::ofstream(File(), std::ios::binary) << seasonsJson;
    engine::Fields::BindRecord(nlohmann::json{{"content", "content"}}, seasons, "SeasonsData");
    // Must stand before LoadContent, which looks for the bound folder "content" inside the current
    // assets. The fixture's own assets would otherwise be read.
    ScopedAssets scoped(assets.Path());
    seasons.LoadContent();
  }
  std::string File() const { return (assets.Path() / "content" / "seasons.json").string(); }

  // Members are made in this order and destroyed in reverse: the log is capturing before the
  // constructor loads anything, and the folder outlives the profile read from it.
  TempFolder assets;
  LogCapture log;
  SeasonsProfile seasons;
};

TEST_F(SeasonsProfileTest, ALevelThatBreaksTheContentRulesIsLoggedAtLoadAndKeepsItsPlace) {
  // The second level breaks a rule with its long answer and is named by its index from 0, as
  // Levels[1]. It stays in the list because the player's place is stored as an index: dropping it
  // would shift the levels after it and move saved games.
  const LoadedContent content(R"({"Seasons": [{"name": "a", "Levels": [
      {"name": "1", "answers": ["دل", "دم"]},
      {"name": "2", "answers": ["دل", "مردمانداراندم"]},
      {"name": "3", "answers": ["سر", "سرد"]}]}]})");
  ASSERT_EQ(content.seasons.Seasons.size(), 1u);
  ASSERT_EQ(content.seasons.Seasons[0].Levels.size(), 3u);
  EXPECT_EQ(content.seasons.Seasons[0].Levels[2].name, u"3") << "the levels after it keep their places";
  EXPECT_TRUE(content.log.Contains("Content problem: " + content.File() + ": Seasons[0].Levels[1]"));
  EXPECT_FALSE(content.log.Contains("Seasons[0].Levels[0]")) << "a level that keeps the rules is not named";
  EXPECT_FALSE(content.log.Contains("Seasons[0].Levels[2]"));
}

TEST_F(SeasonsProfileTest, ContentWithNoSeasonOrASeasonWithoutLevelsCannotBePlayed) {
  struct Case {
    const char* json;
    const char* entry;
  };
  // A season without levels rejects the whole content, even though the season before it is
  // playable. This is stricter than for a bad level, as a season with nothing in it leaves no
  // level to stand on.
  const Case cases[] = {
      {R"({"Seasons": []})", ": Seasons: "},
      {R"({"Seasons": [{"name": "a", "Levels": [{"name": "1", "answers": ["دل", "دم"]}]},
                       {"name": "b", "Levels": []}]})",
       ": Seasons[1]: "},
  };
  for (const Case& c : cases) {
    const LoadedContent content(c.json);
    EXPECT_TRUE(content.seasons.Seasons.empty()) << c.json;
    EXPECT_TRUE(content.log.Contains("Content problem: " + content.File() + c.entry)) << c.json;
    EXPECT_TRUE(content.log.Contains("Content error: " + content.File() + " cannot be played")) << c.json;
    // With no seasons there is nothing to refer to, so the call throws instead of indexing an
    // empty list.
    EXPECT_THROW(content.seasons.CurrentLevel(), std::logic_error);
  }
}

}  // namespace
}  // namespace TavroWordGame
