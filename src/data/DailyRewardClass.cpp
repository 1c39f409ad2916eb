/*
 * Decides when the daily reward is due and records that it was taken. Load restores the last time
 * and the box count, IsDueAt weighs them against a given moment and the season progress, and Take
 * stamps the time, saves and pays. FollowProgress has to come before the first question, since
 * without progress the reward is never due.
 */
#include "data/DailyRewardClass.h"

#include <chrono>
#include <string>

#include "data/SeasonsProfile.h"
#include "engine/base/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/TrustedClock.h"

using engine::Log;
using engine::PlayerPrefs;
using ZintarEngine::DateTime;
using ZintarEngine::DateTimeKind;

namespace TavroWordGame {

void DailyRewardClass::Author(engine::Fields& f) {
  f("minSeasonToDailyReward", minSeasonToDailyReward)("dailyRewardRange", dailyRewardRange);
}

DateTime DailyRewardClass::Now() const {
  const engine::TrustedClock::Reading reading = (clock ? *clock : engine::TrustedClock::Shared()).Read();
  const DateTime now = DateTime::FromSystemTime(reading.time, DateTimeKind::Local);
  Log::Info("daily reward: " + now.ToString() + " by " + engine::TrustedClock::SourceName(reading.source));
  return now;
}

bool DailyRewardClass::IsDueAt(const DateTime& now) const {
  if (!progress) {
    Log::Error("the daily reward follows no season progress; it is not offered");
    return false;
  }
  // Elapsed ticks rather than lastRewardTime + range, which could leave the date-time range.
  const bool waitedLongEnough = now - lastRewardTime >= std::chrono::hours(dailyRewardRange);
  // The season test is strict: with a minimum of 2, index 2 is still too early and index 3
  // qualifies.
  return waitedLongEnough && progress->currentSeasonIndex() > minSeasonToDailyReward;
}

void DailyRewardClass::Load() {
  // Set first, so that both a missing key and unreadable text leave the smallest time, and the
  // wait counts as over.
  lastRewardTime = DateTime::MinValue();
  if (PlayerPrefs::HasKey(lastRewardTimeKEY)) {
    const std::string text = PlayerPrefs::GetString(lastRewardTimeKEY);
    if (const auto stored = DateTime::TryParse(text, DateTimeKind::Local)) {
      lastRewardTime = *stored;
    } else {
      Log::Warning("preference \"" + std::string(lastRewardTimeKEY) + "\" holds \"" + text +
                   "\", which is not a date-time; the daily reward reads as never taken");
    }
  }
  numberOfBox = PlayerPrefs::GetInt(boxNumberKEY, 1);
  if (numberOfBox < 1 || numberOfBox > MaxBoxes) {
    Log::Warning("preference \"" + std::string(boxNumberKEY) + "\" holds " + std::to_string(numberOfBox) +
                 ", outside 1 to " + std::to_string(MaxBoxes) + "; the next reward shows 1 box");
    numberOfBox = 1;
  }
}

void DailyRewardClass::Take(int32_t coins, CurrencyProfileClass::CoinCurrency& balance) {
  // Opened before the first write, so that the writes of Save and of AddValue both fall inside it.
  PlayerPrefs::Transaction taking;
  // Must precede Save, which writes whatever lastRewardTime holds.
  lastRewardTime = Now();
  Save();
  balance.AddValue(coins);
}

void DailyRewardClass::Save() {
  PlayerPrefs::SetString(lastRewardTimeKEY, lastRewardTime.ToString());
  // Steps 1 to 2 and 2 to 3, then 3 back to 1; the count written is the one for the next reward,
  // not for the one just taken.
  numberOfBox = numberOfBox >= MaxBoxes ? 1 : numberOfBox + 1;
  PlayerPrefs::SetInt(boxNumberKEY, numberOfBox);
}

}  // namespace TavroWordGame
