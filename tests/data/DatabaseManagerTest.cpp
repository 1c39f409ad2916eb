/*
 * Checks the player database from two sides: the live records and the raw keys they leave in the
 * preference store. The database is made on the first Database() call of a run, so a test writes
 * its stored values, or swaps the asset folder, before that call or before Restart(). Restart()
 * destroys the database and reads a new one from the same file, so references taken earlier must
 * not be used after it, and a value seen afterwards has been through the store. Time comes from
 * the fixture's clock, whose device and monotonic readings are advanced by hand, which makes the
 * limits of the daily reward exact to the second.
 */
#include "data/DatabaseManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content/ContentLoader.h"
#include "data/DatabaseFixture.h"
#include "data/KeyPrefsHelper.h"
#include "engine/base/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Templates.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/TrustedClock.h"
#include "toolkit/DateTime.h"

namespace TavroWordGame {
namespace {

using engine::LogCapture;
using engine::PlayerPrefs;
using ZintarEngine::DateTime;
using ZintarEngine::DateTimeKind;
using ZintarEngine::KeyPrefsHelper;

// Every key the player database keeps.
const std::vector<std::string> kDatabaseKeys = {"SFX",
                                                "Music",
                                                "Rated",
                                                "showRateCounter",
                                                "Currency_Coin",
                                                "FreeCoin_Follow",
                                                "FreeCoin_Join",
                                                "WheelOfFortune_LastTurnTime",
                                                "WheelOfFortune_LastTurnUtcOffset",
                                                "DailyReward_BoxCount",
                                                "SeasonIndex",
                                                "LevelIndex",
                                                "ExtraWordsFinded",
                                                "ExtraWordCount",
                                                "ExtraWordStepIndex"};

class DatabaseManagerTest : public DatabaseFixture {};

TEST_F(DatabaseManagerTest, IsMadeOnceFromItsTemplateWithTheRecordsInLoadingOrder) {
  DatabaseManager& database = Database();
  EXPECT_EQ(&database, DatabaseManager::Instance());
  EXPECT_EQ(database.GameObject().Name(), "DatabaseManager");
  // Items holds the addresses of the record members themselves, so this comparison checks both
  // their order and that they are not copies. Adding a record to the database means adding it
  // here, at its place in the order.
  const std::vector<IDBItem*> order = {&database.Profile, &database.CurrencyProfile, &database.SeasonsData,
                                       &database.FreeCoin, &database.DailyReward};
  EXPECT_EQ(database.Items, order);

  // Authored values of the fixture template.
  EXPECT_FLOAT_EQ(database.Profile.sfxVolume, 0.8f);
  EXPECT_FLOAT_EQ(database.Profile.musicVolume, 0.6f);
  EXPECT_TRUE(database.Profile.OpenAllLevels);
  ASSERT_EQ(database.SeasonsData.Seasons.size(), 2u);
  EXPECT_EQ(database.SeasonsData.Seasons[0].Levels.size(), 3u);
  EXPECT_TRUE(database.SeasonsData.ExtraWordDB.IsExtraWord(u"بادام"));
  ASSERT_EQ(database.SeasonsData.ExtraWordReward.Steps.size(), 2u);
  EXPECT_EQ(database.SeasonsData.ExtraWordReward.Steps[1].reward, 50);
  EXPECT_EQ(database.Store.skus(), (std::vector<std::string>{"pack_small", "pack_large"}));
  ASSERT_EQ(database.FreeCoin.Items.size(), 2u);
  // The expected text is made of Arabic presentation-form characters. The same words typed with
  // ordinary letters are other code points and would not compare equal.
  EXPECT_EQ(database.FreeCoin.Items[0].msg, u"ﻦﮐ ﻝﺎﺒﻧﺩ");
  EXPECT_EQ(database.Share.body, u"https://example.com/tavro");
}

TEST_F(DatabaseManagerTest, SurvivesASceneLoad) {
  DatabaseManager& database = Database();
  // A frame runs after the load, so the check also covers work that the load leaves to the
  // following frame.
  test->Engine().GetScene().LoadScene("Empty");
  test->Step();
  EXPECT_EQ(DatabaseManager::Instance(), &database);
}

TEST_F(DatabaseManagerTest, ANewInstallationStartsFromTheAuthoredValuesAndWritesOnlyTheFoundWordList) {
  DatabaseManager& database = Database();
  EXPECT_EQ(database.CurrencyProfile.Coin.Value(), 100);
  EXPECT_EQ(database.DailyReward.numberOfBox, 1);
  EXPECT_EQ(database.DailyReward.lastRewardTime, DateTime::MinValue());
  EXPECT_EQ(database.SeasonsData.currentSeasonIndex(), 0);
  EXPECT_EQ(database.SeasonsData.currentLevelIndex(), 0);
  EXPECT_TRUE(database.SeasonsData.extraWordsFinded.empty());
  // The found-word list is read in a way that stores its default when the key is missing, hence
  // the one exception. The other keys must stay absent: until a record is changed, its start value
  // comes from the template and not from the store.
  for (const std::string& key : kDatabaseKeys) EXPECT_EQ(PlayerPrefs::HasKey(key), key == "ExtraWordsFinded") << key;
  // Long overdue, but the player is still in the first season.
  EXPECT_FALSE(database.DailyReward.HaveDailyReward());
}

// Changes every record through its own operations, then starts again: no global save happens, so
// whatever comes back was written when it changed.
TEST_F(DatabaseManagerTest, EveryRecordWritesItsKeysWhenItChangesAndReadsThemBackOnTheNextStart) {
  {
    LogCapture quiet;  // no overlay flies the coins here
    DatabaseManager& database = Database();
    database.Profile.sfxVolume = 0.25f;
    database.Profile.musicVolume = 0.5f;
    EXPECT_FALSE(database.Profile.AddShowRateCounter());
    EXPECT_FALSE(database.Profile.AddShowRateCounter());
    // Two counts are below the rating threshold and live in memory until something writes them.
    // Without this call ShowRateCounter() would read 0 after the restart instead of 2.
    database.Profile.Save();
    database.CurrencyProfile.Coin.AddValue(55);
    database.FreeCoin.Items[0].gived = true;
    database.FreeCoin.Items[0].Save();
    database.DailyReward.lastRewardTime = DateTime(2024, 3, 7, 14, 5, 9, DateTimeKind::Local);
    // Save() does more than write the time: it also moves the box count on, here from 1 to 2,
    // which is the value expected after the restart.
    database.DailyReward.Save();
    database.SeasonsData.OpenNextLevel(nullptr);
    database.SeasonsData.AddToExtraWordFinded(u"بادام");
    // Three found words stay within the first reward step, so after the restart the count reads 3
    // and the step index is still 0.
    for (int i = 0; i < 3; ++i) database.SeasonsData.ExtraWordReward.AddValue();
  }

  // The block above has closed, so its reference is out of scope before Restart() destroys the
  // object it named.
  DatabaseManager& database = Restart();
  EXPECT_FLOAT_EQ(database.Profile.sfxVolume, 0.25f);
  EXPECT_FLOAT_EQ(database.Profile.musicVolume, 0.5f);
  EXPECT_EQ(database.Profile.ShowRateCounter(), 2);
  // 100 is the authored start and 55 the direct AddValue(). The last 10 are paid as a side effect
  // of the other operations above, so changing those operations can change this sum.
  EXPECT_EQ(database.CurrencyProfile.Coin.Value(), 100 + 55 + 10);
  EXPECT_TRUE(database.FreeCoin.Items[0].gived);
  EXPECT_FALSE(database.FreeCoin.Items[1].gived);
  EXPECT_EQ(database.DailyReward.lastRewardTime, DateTime(2024, 3, 7, 14, 5, 9));
  EXPECT_EQ(database.DailyReward.numberOfBox, 2);
  EXPECT_EQ(database.SeasonsData.currentSeasonIndex(), 0);
  EXPECT_EQ(database.SeasonsData.currentLevelIndex(), 1);
  EXPECT_EQ(database.SeasonsData.extraWordsFinded, std::vector<std::u16string>{u"بادام"});
  EXPECT_EQ(database.SeasonsData.ExtraWordReward.Value(), 3);
  EXPECT_EQ(database.SeasonsData.ExtraWordReward.StepIndex(), 0);

  // The stored forms themselves.
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("SFX"), 0.25f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Music"), 0.5f);
  EXPECT_EQ(PlayerPrefs::GetInt("showRateCounter"), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("Currency_Coin"), 165);
  EXPECT_EQ(PlayerPrefs::GetInt("FreeCoin_Follow"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("FreeCoin_Join", -1), -1) << "an offer never saved is never written";
  EXPECT_EQ(PlayerPrefs::GetString("WheelOfFortune_LastTurnTime"), "2024-03-07 14:05:09");
  EXPECT_EQ(PlayerPrefs::GetInt("DailyReward_BoxCount"), 2);
  // The expected value is 0, so the fallback is -1: a key that was never written then fails the
  // check instead of passing as a 0.
  EXPECT_EQ(PlayerPrefs::GetInt("SeasonIndex", -1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("LevelIndex"), 1);
  EXPECT_EQ(KeyPrefsHelper::GetType("ExtraWordsFinded", std::vector<std::u16string>{}),
            std::vector<std::u16string>{u"بادام"});
  EXPECT_EQ(PlayerPrefs::GetInt("ExtraWordCount"), 3);
  EXPECT_EQ(PlayerPrefs::GetInt("ExtraWordStepIndex", -1), 0);
}

TEST_F(DatabaseManagerTest, TheRatingPromptComesEveryFourthEventUntilTheGameIsRated) {
  ProfileClass& profile = Database().Profile;
  // Two rounds of four. The second round shows that the prompt sets the count back to 0: event 5
  // starts again at 1, and event 8 prompts as event 4 did.
  const bool expected[] = {false, false, false, true, false, false, false, true};
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(profile.AddShowRateCounter(), expected[i]) << "event " << i + 1;
    // Below the threshold the count stays in memory; the prompt writes the counter, back at 0.
    EXPECT_EQ(PlayerPrefs::HasKey("showRateCounter"), i >= 3) << "event " << i + 1;
    // During events 5 to 7 the count in memory is 1 to 3 while the store keeps the 0 written by
    // the prompt, so the two differ until the next prompt or save.
    EXPECT_EQ(PlayerPrefs::GetInt("showRateCounter", -1), i >= 3 ? 0 : -1) << "event " << i + 1;
  }
  profile.Rated();
  EXPECT_EQ(PlayerPrefs::GetString("Rated"), "True");
  // Eight events would cover two prompts for an unrated game, so a rating that merely delayed the
  // prompt by a round would still be caught.
  for (int i = 0; i < 8; ++i) EXPECT_FALSE(profile.AddShowRateCounter());
}

TEST_F(DatabaseManagerTest, ACountBelowTheRatingThresholdIsLostAtTheEndOfTheRun) {
  EXPECT_FALSE(Database().Profile.AddShowRateCounter());
  EXPECT_FALSE(Database().Profile.AddShowRateCounter());
  // Neither of the two events reached the store, so the new run finds no key and counts from 0.
  // The player is again four events away from the prompt.
  EXPECT_EQ(Restart().Profile.ShowRateCounter(), 0);
}

TEST_F(DatabaseManagerTest, EachDailyRewardSaveMovesTheBoxCountAlongTheCycle) {
  DailyRewardClass& daily = Database().DailyReward;
  // From the start value 1 the count runs 2, 3 and back to 1. Save() moves the count before
  // writing it, so the field and the key agree afterwards, and saving twice for one reward would
  // skip a box.
  for (const int32_t boxes : {2, 3, 1, 2}) {
    daily.Save();
    EXPECT_EQ(daily.numberOfBox, boxes);
    EXPECT_EQ(PlayerPrefs::GetInt("DailyReward_BoxCount"), boxes);
  }
}

TEST_F(DatabaseManagerTest, TheDailyRewardIsDueAfterTheFullRangeAndOnlyPastTheFirstSeason) {
  // The instant is handed to IsDueAt() directly, so these cases do not depend on a clock.
  const DailyRewardClass::Instant now{std::chrono::sys_days(std::chrono::year(2024) / 3 / 8) + std::chrono::hours(12)};
  struct Case {
    int32_t seasonIndex;
    std::chrono::seconds sinceLastReward;
    bool due;
  };
  // The limit is inclusive: exactly 24 hours is due, one second less is not. The season index
  // counts from 0, so the rows with 0 are the first season, where even 400 days without a reward
  // do not make one due.
  const Case cases[] = {
      {1, std::chrono::hours(24), true},       {1, std::chrono::hours(24) - std::chrono::seconds(1), false},
      {1, std::chrono::hours(24 * 400), true}, {1, std::chrono::seconds(0), false},
      {0, std::chrono::hours(24), false},      {0, std::chrono::hours(24 * 400), false},
  };
  for (const Case& c : cases) {
    PlayerPrefs::SetInt("SeasonIndex", c.seasonIndex);
    // The season index is read when the database is made, so the value just stored needs a restart
    // to count.
    DailyRewardClass& daily = Restart().DailyReward;
    daily.SetLastReward(now - c.sinceLastReward);
    EXPECT_EQ(daily.IsDueAt(now), c.due) << "season " << c.seasonIndex << ", " << c.sinceLastReward.count() << " s";
  }
}

TEST_F(DatabaseManagerTest, TheDailyRewardReadsTheTrustedClock) {
  PlayerPrefs::SetInt("SeasonIndex", 1);
  DailyRewardClass& daily = Database().DailyReward;
  EXPECT_TRUE(daily.HaveDailyReward()) << "a new player's last reward lies in the distant past";
  daily.SetLastReward(daily.Now());
  // No server has been heard here, so the trusted clock follows the device's. The two moves add up
  // to exactly 24 hours, and the check between them sits one second short of the limit.
  clock.device += std::chrono::hours(24) - std::chrono::seconds(1);
  EXPECT_FALSE(daily.HaveDailyReward());
  clock.device += std::chrono::seconds(1);
  EXPECT_TRUE(daily.HaveDailyReward());
}

// Taking the reward pays only when it is due, whoever asks: a second OK, a clock that has not moved.
TEST_F(DatabaseManagerTest, TheDailyRewardIsTakenOncePerPeriod) {
  PlayerPrefs::SetInt("SeasonIndex", 1);
  PlayerPrefs::SetInt("Currency_Coin", 100);
  DatabaseManager& database = Restart();
  DailyRewardClass& daily = database.DailyReward;
  // No last time is stored, so the first take is due at once. It pays 100 + 20 = 120, makes now
  // the last reward time and moves the box count from 1 to 2.
  EXPECT_TRUE(daily.Take(20, database.CurrencyProfile.Coin));
  LogCapture log;
  clock.device += std::chrono::hours(23);
  // A refused take returns false and logs the reason. The live balance, the stored balance and the
  // box count must all be as the first take left them.
  EXPECT_FALSE(daily.Take(20, database.CurrencyProfile.Coin));
  EXPECT_TRUE(log.Contains("the daily reward is not due"));
  EXPECT_EQ(database.CurrencyProfile.Coin.Value(), 120);
  EXPECT_EQ(PlayerPrefs::GetInt("Currency_Coin"), 120);
  EXPECT_EQ(daily.numberOfBox, 2) << "a refused take does not move the boxes along";
  clock.device += std::chrono::hours(1);
  // 23 + 1 hours have passed since the take that paid. The refused one in between did not restart
  // the period, or this one would be refused too.
  EXPECT_TRUE(daily.Take(30, database.CurrencyProfile.Coin));
  // 120 + 30, read by a new database, so the second payment was written without a separate save.
  EXPECT_EQ(Restart().CurrencyProfile.Coin.Value(), 150);
}

// The daily reward on a clock the test moves: the device's, which the player may set anywhere, the
// monotonic one and the configuration server's date.
TEST_F(DatabaseManagerTest, OnceTheServerIsHeardMovingTheDeviceClockChangesNothing) {
  using namespace std::chrono_literals;
  PlayerPrefs::SetInt("SeasonIndex", 1);
  DailyRewardClass& daily = Database().DailyReward;

  // Ties the server's date to the monotonic reading of the same moment. From here on the time is
  // that date plus the monotonic time gone by, which is why moving the device clock has no effect
  // below.
  ASSERT_TRUE(clock.clock.HearServer({"Thu, 07 Mar 2024 12:00:00 GMT", clock.monotonic}));
  LogCapture log;
  daily.SetLastReward(daily.Now());  // taken now
  EXPECT_TRUE(log.Contains("by the server's clock"));
  for (const auto shift : {48h, -48h, 24h * 365}) {
    clock.device += shift;
    EXPECT_FALSE(daily.HaveDailyReward()) << "device clock moved by " << shift.count() << " h";
  }
  // The shifts added up: 48 - 48 + 8760 hours. Taking off the last one puts the device clock back
  // where it began, and the day that follows is counted on the monotonic clock alone.
  clock.device -= 24h * 365;
  clock.monotonic += 23h + 59min;
  EXPECT_FALSE(daily.HaveDailyReward());
  clock.monotonic += 1min;
  EXPECT_TRUE(daily.HaveDailyReward()) << "a day has passed by the server's clock";

  // The next run, before the server is heard: the device clock set back decides nothing below the
  // latest time remembered.
  const engine::TrustedClock::SystemClock::time_point latest = clock.clock.Now();
  // A second clock takes over from the fixture's for the new run. It has not heard the server, so
  // the choice is between its device time and the latest time remembered in the store.
  FixedClock nextRun;
  nextRun.device = latest - 72h;
  log.Clear();
  EXPECT_TRUE(Restart().DailyReward.HaveDailyReward()) << "the day that passed stays passed";
  DailyRewardClass& restarted = Database().DailyReward;
  // Now() gives the remembered time here, since the device reads 72 hours less. The last reward
  // therefore lies at latest, and the device time of latest + 24h below is both past the
  // remembered time and exactly one period later.
  restarted.SetLastReward(restarted.Now());
  EXPECT_TRUE(log.Contains("by the latest time remembered"));
  EXPECT_FALSE(restarted.HaveDailyReward());
  nextRun.device = latest + 24h;
  EXPECT_TRUE(restarted.HaveDailyReward());
  EXPECT_TRUE(log.Contains("by the device clock"));
}

// A change of time zone moves the wall-clock reading, not the instant: it neither pays a reward nor
// delays one. Times written before the zone's offset was kept read as local time in the zone of now.
class DailyRewardZoneTest : public DatabaseManagerTest {
 protected:
  void SetUp() override {
    DatabaseManagerTest::SetUp();
    // The text is copied because the pointer from getenv() may no longer be valid once setenv()
    // has changed the variable.
    if (const char* zone = std::getenv("TZ")) savedZone_ = zone;
  }
  void TearDown() override {
    if (savedZone_)
      setenv("TZ", savedZone_->c_str(), 1);
    else
      unsetenv("TZ");
    // The C library takes up a changed TZ here. Without this call, local time conversions in later
    // code could go on using the last zone of the test.
    tzset();
    DatabaseManagerTest::TearDown();
  }
  // POSIX zone texts need no zone database: "IRST-3:30" is 3 h 30 min ahead of universal time.
  static void Zone(const char* zone) {
    setenv("TZ", zone, 1);
    tzset();
  }

 private:
  // Empty when TZ was not set at the start. TearDown() then removes the variable, since an unset
  // TZ and an empty one do not mean the same to the C library.
  std::optional<std::string> savedZone_;
};

TEST_F(DailyRewardZoneTest, AChangeOfTimeZoneNeitherPaysNorDelays) {
  using namespace std::chrono_literals;
  PlayerPrefs::SetInt("SeasonIndex", 1);
  Zone("IRST-3:30");
  DailyRewardClass& daily = Database().DailyReward;
  daily.SetLastReward(daily.Now());
  daily.Save();
  // The clock stands at 10:00 UTC, so local time is 13:30. The offset is kept beside it in
  // minutes, 3 * 60 + 30 = 210, and the two together give back the instant in whatever zone they
  // are read.
  EXPECT_EQ(PlayerPrefs::GetString("WheelOfFortune_LastTurnTime"), "2024-03-07 13:30:00");
  EXPECT_EQ(PlayerPrefs::GetInt("WheelOfFortune_LastTurnUtcOffset"), 210);
  // Each taken in the zone before, then read in the next one.
  for (const char* zone : {"UTC0", "JST-9", "PST8", "IRST-3:30"}) {
    SCOPED_TRACE(zone);
    Zone(zone);
    // The first round shows why the offset matters. Read without it, 13:30 would be taken as UTC,
    // and at 10:00 UTC the next day just 20 h 30 min would have passed, so the reward would come
    // late.
    DailyRewardClass& restarted = Restart().DailyReward;
    clock.device += 1h;
    EXPECT_FALSE(restarted.HaveDailyReward()) << "an hour later in another zone";
    clock.device += 23h;
    // The next round needs a reward taken in this zone, so a failure here ends the test instead of
    // setting off failures that merely follow from it.
    ASSERT_TRUE(restarted.HaveDailyReward()) << "a day later in another zone";
    restarted.SetLastReward(restarted.Now());
    restarted.Save();
  }
}

TEST_F(DailyRewardZoneTest, ATimeStoredWithoutItsOffsetReadsAsLocalTimeInTheZoneOfNow) {
  using namespace std::chrono_literals;
  // The fixture's clock reads 2024-03-07 10:00 UTC.
  PlayerPrefs::SetInt("SeasonIndex", 1);
  // The offset key is left out on purpose, so the stored text does not fix an instant by itself
  // and its meaning changes with the zone set before each restart.
  PlayerPrefs::SetString("WheelOfFortune_LastTurnTime", "2024-03-06 19:00:00");  // by an older version
  Zone("JST-9");  // 19:00 in Tokyo is 10:00 UTC: exactly a day ago
  EXPECT_TRUE(Restart().DailyReward.HaveDailyReward());
  Zone("UTC0");  // 19:00 UTC, fifteen hours ago
  EXPECT_FALSE(Restart().DailyReward.HaveDailyReward());
  // Fifteen hours plus nine make the full period, counted from 19:00 UTC.
  clock.device += 9h;
  EXPECT_TRUE(Database().DailyReward.HaveDailyReward());
}

TEST_F(DatabaseManagerTest, TheSystemClockRemembersItsLatestTimeInThePreferenceStore) {
  // The store keeps the time as decimal text in seconds since the Unix epoch. This test reads the
  // machine's real clock, which has to stand later than this value and earlier than 2100 for the
  // checks to hold.
  const engine::TrustedClock::SystemClock::time_point time{std::chrono::seconds(1709812800)};
  PlayerPrefs::SetString(engine::TrustedClock::RememberedKEY, "1709812800");
  {
    // No server heard by this clock: far in the past the device clock is not believed.
    const engine::TrustedClock system(engine::TrustedClock::SystemSources());
    EXPECT_GE(system.Now(), time);
    EXPECT_NE(PlayerPrefs::GetString(engine::TrustedClock::RememberedKEY), "1709812800")
        << "the device's later time is remembered";
  }
  PlayerPrefs::SetString(engine::TrustedClock::RememberedKEY, "4102444800");  // 2100
  {
    const engine::TrustedClock system(engine::TrustedClock::SystemSources());
    const engine::TrustedClock::Reading reading = system.Read();
    // The device's time is behind the remembered one, so the later of the two wins and is returned
    // unchanged.
    EXPECT_EQ(reading.source, engine::TrustedClock::Source::Remembered);
    EXPECT_EQ(reading.time, engine::TrustedClock::SystemClock::time_point{std::chrono::seconds(4102444800)});
  }
  // The second text is a number but too large for a time point: in nanoseconds it is about 1e26,
  // while a signed 64-bit count ends near 9.2e18. Both texts count as nothing remembered, which
  // leaves the device's time.
  for (const char* bad : {"not a time", "99999999999999999"}) {
    PlayerPrefs::SetString(engine::TrustedClock::RememberedKEY, bad);
    const engine::TrustedClock system(engine::TrustedClock::SystemSources());
    EXPECT_EQ(system.Read().source, engine::TrustedClock::Source::Device) << bad;
  }
}

TEST_F(DatabaseManagerTest, BadStoredDailyRewardValuesAreLoggedAndReadAsANewPlayers) {
  // This record keeps its time as "2024-03-07 14:05:09", so the form with bars is not a time to
  // it. The box count of 7 lies outside the cycle of 1 to 3.
  PlayerPrefs::SetString("WheelOfFortune_LastTurnTime", "2024|3|7|14|5|9");
  PlayerPrefs::SetInt("DailyReward_BoxCount", 7);
  PlayerPrefs::SetInt("Currency_Coin", 321);
  LogCapture log;
  DatabaseManager& database = Restart();
  EXPECT_EQ(database.DailyReward.lastRewardTime, DateTime::MinValue());
  EXPECT_EQ(database.DailyReward.numberOfBox, 1);
  EXPECT_TRUE(log.Contains("\"WheelOfFortune_LastTurnTime\" holds \"2024|3|7|14|5|9\""));
  EXPECT_TRUE(log.Contains("\"DailyReward_BoxCount\" holds 7"));
  EXPECT_EQ(database.CurrencyProfile.Coin.Value(), 321) << "the other records load as usual";
  EXPECT_EQ(PlayerPrefs::GetString("WheelOfFortune_LastTurnTime"), "2024|3|7|14|5|9") << "nothing is overwritten";
}

TEST_F(DatabaseManagerTest, ABalanceStoredAsAnotherKindIsLoggedAndReadsTheAuthoredStart) {
  // The store keeps the kind along with the value, and the balance must be an integer. Neither the
  // text "5000" nor the float 5000 is converted, although both hold a whole number.
  for (const auto& store :
       std::initializer_list<std::function<void()>>{[] { PlayerPrefs::SetString("Currency_Coin", "5000"); },
                                                    [] { PlayerPrefs::SetFloat("Currency_Coin", 5000); }}) {
    store();
    LogCapture log;
    EXPECT_EQ(Restart().CurrencyProfile.Coin.Value(), 100);
    EXPECT_TRUE(
        log.Contains("\"Currency_Coin\" holds a value that is not a whole number; the balance starts from 100"));
  }
  // A stored 0 has to be told apart from a missing or unusable value, or a player who has spent
  // everything would start again with 100.
  PlayerPrefs::SetInt("Currency_Coin", 0);
  LogCapture log;
  EXPECT_EQ(Restart().CurrencyProfile.Coin.Value(), 0);
  EXPECT_FALSE(log.Contains("Currency_Coin")) << "a stored balance of 0 is a balance";
}

TEST_F(DatabaseManagerTest, AFreeCoinOfferIsPaidOnlyWhenItsKeyHoldsOne) {
  // The test is for equality with 1, not for a value other than 0, so 2 and -1 leave the offer
  // open.
  for (const auto& [stored, gived] : {std::pair{1, true}, {0, false}, {2, false}, {-1, false}}) {
    PlayerPrefs::SetInt("FreeCoin_Follow", stored);
    EXPECT_EQ(Restart().FreeCoin.Items[0].gived, gived) << stored;
  }
}

TEST_F(DatabaseManagerTest, TheBalanceHasNoLowerBoundAndSaturatesAtTheTop) {
  CurrencyProfileClass::CoinCurrency& coin = Database().CurrencyProfile.Coin;
  EXPECT_EQ(coin.KEY(), "Currency_Coin");
  // 100 - 80 leaves 20, and CheckValue() accepts a price equal to the balance. Taking 30 more
  // gives -10: AddValue() does not check whether the player can pay, so a caller has to ask
  // CheckValue() first.
  coin.AddValue(-80);
  EXPECT_TRUE(coin.CheckValue(20));
  EXPECT_FALSE(coin.CheckValue(21));
  coin.AddValue(-30);
  EXPECT_EQ(coin.Value(), -10);
  EXPECT_EQ(PlayerPrefs::GetInt("Currency_Coin"), -10);
  // From -10 the first addition gives the maximum less 10, which still fits. The second would pass
  // the range of int32_t and stops at the maximum instead of wrapping to a negative balance.
  coin.AddValue(std::numeric_limits<int32_t>::max());
  coin.AddValue(std::numeric_limits<int32_t>::max());
  EXPECT_EQ(PlayerPrefs::GetInt("Currency_Coin"), std::numeric_limits<int32_t>::max());
}

TEST_F(DatabaseManagerTest, AStorePurchasePaysItsPackAndABadIndexPaysNothing) {
  DatabaseManager& database = Database();
  database.Store.Add(1);
  EXPECT_EQ(PlayerPrefs::GetInt("Currency_Coin"), 100 + 900);
  // The fixture sells two packs, so 2 is the first index past the end and -1 the nearest one below
  // the start.
  for (const int32_t index : {2, -1}) {
    LogCapture log;
    database.Store.Add(index);
    EXPECT_TRUE(log.Contains("store item " + std::to_string(index) + " does not exist")) << index;
  }
  EXPECT_EQ(database.CurrencyProfile.Coin.Value(), 1000);
}

// The headless engine draws nothing, so the capture itself fails here; the share is still asked for
// the screenshot file at the end of the frame.
TEST_F(DatabaseManagerTest, SharingCapturesTheScreenAtTheEndOfTheFrame) {
  LogCapture log;
  Database().Share.Call();
  // Call() merely asks for the share. Nothing is logged until Step() runs the frame to its end.
  EXPECT_FALSE(log.Contains("Share:"));
  test->Step();
  EXPECT_TRUE(log.Contains("Share: ")) << "the share ran";
  EXPECT_TRUE(log.Contains((Folder() / "cache" / "shared img.png").string()));
}

TEST_F(DatabaseManagerTest, WithoutItsTemplateTheDatabaseStartsFromItsDefaults) {
  TempFolder emptyAssets;
  // Takes the place of the fixture's asset folder until the test ends. It must come before the
  // first Database() call, which is when the template is loaded, and after emptyAssets, so that it
  // is undone before that folder goes.
  ScopedAssets noTemplates(emptyAssets.Path());
  LogCapture log;
  DatabaseManager& database = Database();
  EXPECT_TRUE(log.Contains("no such template"));
  EXPECT_TRUE(log.Contains("the player database starts without its template"));
  EXPECT_TRUE(database.SeasonsData.Seasons.empty());
  // 0 and not 100: the start balance is authored in the template, while the box count of 1 is a
  // default of the code.
  EXPECT_EQ(database.CurrencyProfile.Coin.Value(), 0);
  EXPECT_EQ(database.DailyReward.numberOfBox, 1);
  EXPECT_THROW(database.SeasonsData.CurrentSeason(), std::logic_error);
}

// The shipped template with the shipped content.
class ShippedDatabaseTest : public DatabaseFixture {
 protected:
  // Members of a derived class are built after those of its base, so this folder replaces the
  // fixture's small assets, and SetUp() then makes the engine over it.
  ScopedAssets shipped{TAVRO_SOURCE_ASSETS};
};

TEST_F(ShippedDatabaseTest, LoadsEveryRecordAndAllTheContent) {
  DatabaseManager& database = Database();
  // The content is loaded a second time on its own and the counts are compared, so adding seasons
  // or words needs no change here.
  auto content = ContentLoader::Load(ContentLoader::DefaultContentDir());
  ASSERT_TRUE(content.Ok());
  EXPECT_EQ(database.SeasonsData.Seasons.size(), content.Value().seasons.size());
  EXPECT_EQ(database.SeasonsData.ExtraWordDB.WordCount(), content.Value().extraWords.WordCount());
  EXPECT_GT(database.CurrencyProfile.Coin.Value(), 0);
  EXPECT_FALSE(database.SeasonsData.ExtraWordReward.Steps.empty());
  for (const auto& step : database.SeasonsData.ExtraWordReward.Steps) EXPECT_GT(step.count, 0);

  std::set<std::string> offerNames;
  for (const auto& offer : database.FreeCoin.Items) {
    // The paid flag is stored under a key made from the offer's name. With two equal names, taking
    // one offer would mark both as taken on the next start.
    EXPECT_TRUE(offerNames.insert(offer.name).second) << "two offers share the key of " << offer.name;
    EXPECT_FALSE(offer.msg.empty());
    EXPECT_FALSE(offer.gived);
    // Searching backwards from position 0 can match at the start alone, so a result of 0 means
    // that the text begins with the prefix.
    EXPECT_EQ(offer.openLink.rfind("https://", 0), 0u) << offer.openLink;
  }
  EXPECT_EQ(database.Share.body.rfind(u"https://", 0), 0u) << "the rating action opens the body as an address";
  for (const auto& item : database.Store.Items) EXPECT_GT(item.currencyCount, 0) << item.itemId;
}

TEST_F(ShippedDatabaseTest, SellsExactlyTheProductsThePurchaseManagerRegisters) {
  const auto purchases = engine::Templates::Load("Managers/IAPManager");
  std::vector<std::string> registered;
  // Reads the list from the first component of the template, so putting another component before
  // it breaks this test even when the products are unchanged. The comparison below includes the
  // order.
  for (const auto& item : (*purchases)["components"][0]["Items"]) registered.push_back(item["itemName"]);
  EXPECT_EQ(Database().Store.skus(), registered);
}

}  // namespace
}  // namespace TavroWordGame
