#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "board/BoardModel.h"
#include "board/FeroltGameManager.h"
#include "data/DatabaseFixture.h"
#include "data/KeyPrefsHelper.h"
#include "data/LevelProgressClass.h"
#include "engine/base/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "screens/GamePageController.h"
#include "support/FaultSweep.h"
#include "support/GameScenario.h"

namespace TavroWordGame {
namespace {

using engine::PlayerPrefs;

// Each player action that writes several keys, stopped after every one of its statements: the
// restarted store holds the whole state before it or the whole state after it.
class ActionCommitTest : public DatabaseFixture {
 protected:
  struct Case {
    const char* name;
    std::function<void()> storeBefore;  // the stored progress the player starts from
    std::function<void(DatabaseManager&)> action;
    std::function<void(const FaultSweep::Values&)> expectAfter;
  };

  static std::int32_t Int(const FaultSweep::Values& values, std::string_view key) {
    const auto found = values.find(key);
    return found == values.end() ? -1 : std::get<std::int32_t>(found->second);
  }
};

TEST_F(ActionCommitTest, EveryStopLeavesTheWholeStateBeforeOrAfter) {
  // On the fixture's clock, every run of an action writes the same times, whichever second the
  // sweep reaches.
  const auto storeAt = [](int32_t season, int32_t level, int32_t coins) {
    return [=] {
      PlayerPrefs::SetInt(SeasonsProfile::SeasonIndexKEY, season);
      PlayerPrefs::SetInt(SeasonsProfile::LevelIndexKEY, level);
      PlayerPrefs::SetInt("Currency_Coin", coins);
    };
  };
  const Case cases[] = {
      {"a level's end: its payment and the next level", storeAt(0, 0, 40),
       [](DatabaseManager& database) { database.SeasonsData.OpenNextLevel({}); },
       [](const FaultSweep::Values& after) {
         EXPECT_EQ(Int(after, "Currency_Coin"), 50);
         EXPECT_EQ(Int(after, SeasonsProfile::SeasonIndexKEY), 0);
         EXPECT_EQ(Int(after, SeasonsProfile::LevelIndexKEY), 1);
       }},
      {"a season's end: its bonus, the level's payment and the next season", storeAt(0, 2, 40),
       [](DatabaseManager& database) { database.SeasonsData.OpenNextLevel({}); },
       [](const FaultSweep::Values& after) {
         EXPECT_EQ(Int(after, "Currency_Coin"), 40 + 100 + 12);
         EXPECT_EQ(Int(after, SeasonsProfile::SeasonIndexKEY), 1);
         EXPECT_EQ(Int(after, SeasonsProfile::LevelIndexKEY), 0);
       }},
      {"a new extra word and its count", storeAt(0, 1, 40),
       [](DatabaseManager& database) { database.SeasonsData.RecordExtraWord(u"بار"); },
       [](const FaultSweep::Values& after) {
         EXPECT_EQ(Int(after, ExtraWordRewardClass::ValueKEY), 1);
         EXPECT_NE(std::get<std::string>(after.at("ExtraWordsFinded")), "");
       }},
      {"the extra-word reward and its step",
       [&] {
         storeAt(0, 1, 40)();
         PlayerPrefs::SetInt(ExtraWordRewardClass::ValueKEY, 12);
       },
       [](DatabaseManager& database) { database.SeasonsData.ExtraWordReward.GetReward(); },
       [](const FaultSweep::Values& after) {
         EXPECT_EQ(Int(after, "Currency_Coin"), 65);
         EXPECT_EQ(Int(after, ExtraWordRewardClass::ValueKEY), 2);
         EXPECT_EQ(Int(after, ExtraWordRewardClass::StepIndexKEY), 1);
       }},
      {"a purchase's coins and its paid mark", storeAt(0, 1, 40),
       [](DatabaseManager& database) { database.Store.Pay("pack_large", "transaction-7"); },
       [](const FaultSweep::Values& after) {
         EXPECT_EQ(Int(after, "Currency_Coin"), 940);
         EXPECT_EQ(std::get<std::string>(after.at("IAP_Paid_transaction-7")), "pack_large");
       }},
      {"the daily reward: its coins, the time taken with its zone, the next box and the clock's memory",
       storeAt(1, 0, 40),
       [](DatabaseManager& database) { EXPECT_TRUE(database.DailyReward.Take(40, database.CurrencyProfile.Coin)); },
       [](const FaultSweep::Values& after) {
         EXPECT_EQ(Int(after, "Currency_Coin"), 80);
         EXPECT_EQ(Int(after, DailyRewardClass::boxNumberKEY), 2);
         EXPECT_NE(std::get<std::string>(after.at(std::string(DailyRewardClass::lastRewardTimeKEY))), "");
         EXPECT_NE(Int(after, DailyRewardClass::lastRewardUtcOffsetKEY), -1);
         EXPECT_EQ(std::get<std::string>(after.at(engine::TrustedClock::RememberedKEY)), "1709805600");
       }},
      {"the daily reward taken again on the same day pays nothing", storeAt(1, 0, 40),
       [](DatabaseManager& database) {
         EXPECT_TRUE(database.DailyReward.Take(40, database.CurrencyProfile.Coin));
         EXPECT_FALSE(database.DailyReward.Take(40, database.CurrencyProfile.Coin));
       },
       [](const FaultSweep::Values& after) {
         EXPECT_EQ(Int(after, "Currency_Coin"), 80);
         EXPECT_EQ(Int(after, DailyRewardClass::boxNumberKEY), 2);
       }},
      {"a hint's charge", storeAt(0, 1, 40),
       [](DatabaseManager& database) { database.CurrencyProfile.Coin.AddValue(-30); },
       [](const FaultSweep::Values& after) { EXPECT_EQ(Int(after, "Currency_Coin"), 10); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::DeleteAll();
    c.storeBefore();
    DatabaseManager& database = Restart();
    // The database's own reads stored their defaults; the file now holds what the objects hold.
    PlayerPrefs::Close();
    engine::LogCapture quiet;  // no overlay to fly the coins
    const FaultSweep::Result result = FaultSweep::Run(PrefsFile(), [&] { c.action(database); });
    FaultSweep::ExpectWholeStates(result);
    c.expectAfter(result.after);
    EXPECT_GE(result.stoppedAt.size(), 3u) << "the action should take a transaction's statements at least";
    PlayerPrefs::Open(PrefsFile());
  }
}

// The actions that refresh the last good copy, each stopped after every statement and then the store
// itself lost (emptied, or a folder in its place): the restart recovers from the copy the whole
// state before or the whole state after, so what was paid is never paid twice nor lost once the
// action has told the player.
TEST_F(ActionCommitTest, EveryStopThenALostStoreLeavesTheWholeStateBeforeOrAfter) {
  namespace fs = std::filesystem;
  const auto storeAt = [](int32_t season, int32_t level, int32_t coins) {
    PlayerPrefs::SetInt(SeasonsProfile::SeasonIndexKEY, season);
    PlayerPrefs::SetInt(SeasonsProfile::LevelIndexKEY, level);
    PlayerPrefs::SetInt("Currency_Coin", coins);
  };
  struct Action {
    const char* name;
    std::function<void(DatabaseManager&)> run;
    int32_t coinsAfter;
  };
  struct Damage {
    const char* name;
    std::function<void(const fs::path&)> befall;
  };
  const Action actions[] = {
      {"a level's end", [](DatabaseManager& database) { database.SeasonsData.OpenNextLevel({}); }, 50},
      {"a purchase's payment", [](DatabaseManager& database) { database.Store.Pay("pack_large", "transaction-8"); },
       940},
  };
  const Damage damages[] = {
      {"emptied", [](const fs::path& file) { fs::resize_file(file, 0); }},
      {"a folder in its place",
       [](const fs::path& file) {
         fs::remove(file);
         fs::create_directory(file);
       }},
  };
  for (const Action& action : actions) {
    for (const Damage& damage : damages) {
      SCOPED_TRACE(std::string(action.name) + ", then the store " + damage.name);
      PlayerPrefs::DeleteAll();
      storeAt(0, 0, 40);
      DatabaseManager& database = Restart();
      ASSERT_TRUE(PlayerPrefs::BackUp()) << "the copy holds the state before";
      PlayerPrefs::Close();
      engine::LogCapture quiet;  // recoveries, and no overlay to fly the coins
      const FaultSweep::Result result = FaultSweep::Run(
          PrefsFile(), [&] { action.run(database); }, damage.befall);
      FaultSweep::ExpectWholeStates(result);
      EXPECT_EQ(Int(result.after, "Currency_Coin"), action.coinsAfter) << "the copy holds the action";
      PlayerPrefs::Open(PrefsFile());
    }
  }
}

}  // namespace
}  // namespace TavroWordGame

namespace TavroWordGame {
namespace {

class LevelEndSafetyTest : public DatabaseFixture {};

// After a level's end the file alone, without its log, holds the new level, and so does the last
// good copy: a log lost with the power, or a damaged file, costs nothing of it.
TEST_F(LevelEndSafetyTest, TheFileItselfAndTheLastGoodCopyHoldTheNewLevel) {
  PlayerPrefs::SetInt(SeasonsProfile::LevelIndexKEY, 1);
  SeasonsProfile& seasons = Restart().SeasonsData;
  engine::LogCapture quiet;  // no overlay to fly the coins
  seasons.OpenNextLevel({});
  PlayerPrefs::Store().FinishKeeping();  // done on the store's worker, after the level's end
  for (const char* name : {"prefs.db", "prefs.db.bak"}) {
    SCOPED_TRACE(name);
    TempFolder elsewhere;
    std::filesystem::copy_file(Folder() / name, elsewhere.Path() / "prefs.db");
    const auto copy = engine::PreferenceStore::Open(elsewhere.Path() / "prefs.db");
    EXPECT_EQ(copy->GetInt(SeasonsProfile::LevelIndexKEY, -1), 2);
    EXPECT_EQ(copy->GetInt("Currency_Coin", -1), Database().CurrencyProfile.Coin.Value());
  }
}

// The level's end waits for no sync, no checkpoint and no copy: the store's worker does them after
// it, so the frame of the level's end holds no more than the commit.
TEST_F(LevelEndSafetyTest, TheSyncTheCheckpointAndTheCopyAreMadeOffTheMainThread) {
  PlayerPrefs::SetInt(SeasonsProfile::LevelIndexKEY, 1);
  SeasonsProfile& seasons = Restart().SeasonsData;
  engine::LogCapture quiet;  // no overlay to fly the coins
  std::mutex counting;
  int onMain = 0, elsewhere = 0;
  const std::thread::id main = std::this_thread::get_id();
  engine::PreferenceStore::SetStatementHook([&] {
    const std::lock_guard lock(counting);
    ++(std::this_thread::get_id() == main ? onMain : elsewhere);
  });
  std::thread::id syncedOn;
  engine::PreferenceStore::SetLogSyncHook([&] { syncedOn = std::this_thread::get_id(); });
  seasons.OpenNextLevel({});
  PlayerPrefs::Store().FinishKeeping();
  engine::PreferenceStore::SetStatementHook(nullptr);
  engine::PreferenceStore::SetLogSyncHook(nullptr);
  EXPECT_NE(syncedOn, std::thread::id()) << "the log is synced";
  EXPECT_NE(syncedOn, main) << "on the store's worker";
  EXPECT_GE(onMain, 1) << "the commit itself";
  EXPECT_GE(elsewhere, 4) << "the checkpoint, the log's new header, the copy and its rename";
}

}  // namespace
}  // namespace TavroWordGame

namespace TavroWordGame {
namespace {

// The player actions of a level that the level's record keeps, on the real game page (season 0,
// level 2), stopped after every statement: a traced answer alone; a hint's letter with its charge;
// a hint that completes a word with its charge and the found answer.
class LevelActionCommitTest : public GameScenario {
 protected:
  FeroltGameManager& Board() { return *FeroltGameManager::Instance(); }
  GamePageController& Page() { return *GamePageController::Instance(); }
  static std::string Record(const FaultSweep::Values& values) {
    const auto found = values.find(LevelProgressClass::KEY({0, 2}));
    return found == values.end() ? std::string() : std::get<std::string>(found->second);
  }
  static std::int32_t Coins(const FaultSweep::Values& values) {
    return std::get<std::int32_t>(values.at("Currency_Coin"));
  }
  void Sweep(const std::function<void()>& action, const std::function<void(const FaultSweep::Result&)>& expect) {
    PlayerPrefs::Close();
    const FaultSweep::Result result = FaultSweep::Run(Folder() / "prefs.db", action);
    FaultSweep::ExpectWholeStates(result);
    EXPECT_GE(result.stoppedAt.size(), 3u) << "the action should take a transaction's statements at least";
    expect(result);
    PlayerPrefs::Open(Folder() / "prefs.db");
  }
};

TEST_F(LevelActionCommitTest, TracedAnswersAndHintsCommitWithWhatTheyChange) {
  ASSERT_NO_FATAL_FAILURE(OpenLevelAt(0, 2));
  Database().CurrencyProfile.Coin.AddValue(1000);
  const std::int32_t price = Page().HintPrice();
  const std::vector<std::u16string>& answers = Board().levelData()->answers;

  {
    SCOPED_TRACE("a traced answer");
    Sweep([&] { Board().StartRoutine(Board().CheckAnswer(answers[1])); },
          [&](const FaultSweep::Result& result) {
            EXPECT_EQ(LevelProgressClass::FromText(Record(result.after))->found,
                      std::vector<std::u16string>{answers[1]});
            EXPECT_EQ(Coins(result.after), Coins(result.before));
          });
  }
  {
    SCOPED_TRACE("a hint's letter and its charge");
    Sweep([&] { Page().Hint(); },
          [&](const FaultSweep::Result& result) {
            EXPECT_EQ(Coins(result.after), Coins(result.before) - price);
            const LevelProgressClass::Progress after = *LevelProgressClass::FromText(Record(result.after));
            EXPECT_EQ(after.revealed, (std::vector<LevelProgressClass::Letter>{{answers[0], 0}}));
          });
  }
  SCOPED_TRACE("a hint that completes a word, its charge and the answer");
  // Hints until the next one would complete a word.
  for (int hints = 0; hints < 40; ++hints) {
    BoardModel ahead = Board().Model();
    if (ahead.NextHint().kind == BoardModel::HintKind::Complete) break;
    Page().Hint();
  }
  BoardModel ahead = Board().Model();
  const BoardModel::HintStep completing = ahead.NextHint();
  ASSERT_EQ(completing.kind, BoardModel::HintKind::Complete);
  Sweep([&] { Page().Hint(); },
        [&](const FaultSweep::Result& result) {
          EXPECT_EQ(Coins(result.after), Coins(result.before) - price);
          const LevelProgressClass::Progress after = *LevelProgressClass::FromText(Record(result.after));
          EXPECT_NE(std::find(after.found.begin(), after.found.end(), answers[completing.row]), after.found.end());
        });
}

}  // namespace
}  // namespace TavroWordGame
