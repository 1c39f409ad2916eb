#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/DatabaseFixture.h"
#include "data/KeyPrefsHelper.h"
#include "engine/base/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "support/FaultSweep.h"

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
  for (const char* name : {"prefs.db", "prefs.db.bak"}) {
    SCOPED_TRACE(name);
    TempFolder elsewhere;
    std::filesystem::copy_file(folder.Path() / name, elsewhere.Path() / "prefs.db");
    const auto copy = engine::PreferenceStore::Open(elsewhere.Path() / "prefs.db");
    EXPECT_EQ(copy->GetInt(SeasonsProfile::LevelIndexKEY, -1), 2);
    EXPECT_EQ(copy->GetInt("Currency_Coin", -1), Database().CurrencyProfile.Coin.Value());
  }
}

}  // namespace
}  // namespace TavroWordGame
