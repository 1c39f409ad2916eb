/*
 * Decides whether the daily reward may be paid and records each payment in the preferences. Load
 * rebuilds the last time taken, its zone offset and the box count, putting defaults in place of
 * unusable values. IsDueAt turns that time into an instant and compares it with the one it is
 * given, while Take runs the check, the save and the payment inside one transaction.
 * FollowProgress has to be called before a reward can be due, and Load before the check reflects
 * what was stored.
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

namespace {

// Offsets of real zones lie within a day.
constexpr int32_t kLargestUtcOffsetMinutes = 24 * 60;

}  // namespace

DailyRewardClass::Instant DailyRewardClass::Now() const {
  const engine::TrustedClock::Reading reading = engine::TrustedClock::Shared().Read();
  const Instant now = std::chrono::floor<std::chrono::seconds>(reading.time);
  Log::Info("daily reward: " + DateTime::FromSystemTime(now, DateTimeKind::Local).ToString() + " by " +
            engine::TrustedClock::SourceName(reading.source));
  return now;
}

// Tries the stored offset first, then the system's current zone; a local time that zone cannot
// turn into an instant is read as universal time, so there is a result in every case.
DailyRewardClass::Instant DailyRewardClass::LastRewardInstant() const {
  // The distant past stays the distant past whatever the zone.
  if (lastRewardTime == DateTime::MinValue()) return lastRewardTime.InstantAt(std::chrono::minutes(0));
  if (lastRewardUtcOffset) return lastRewardTime.InstantAt(*lastRewardUtcOffset);
  if (const auto local = lastRewardTime.InstantInLocalZone()) return *local;
  return lastRewardTime.InstantAt(std::chrono::minutes(0));
}

// The offset is the one in force at the taken instant, so time and offset stay a matching pair
// across a daylight saving change.
void DailyRewardClass::SetLastReward(Instant taken) {
  lastRewardTime = DateTime::FromSystemTime(taken, DateTimeKind::Local);
  lastRewardUtcOffset = DateTime::LocalUtcOffsetAt(taken);
}

bool DailyRewardClass::IsDueAt(Instant now) const {
  if (!progress) {
    Log::Error("the daily reward follows no season progress; it is not offered");
    return false;
  }
  // The limit itself counts: with a range of 24, a reward taken at 14:05:09 is due again from
  // 14:05:09 the next day. The season test is strict, so a minimum of 0 offers nothing at season
  // index 0 and starts at index 1.
  const bool waitedLongEnough = now - LastRewardInstant() >= std::chrono::hours(dailyRewardRange);
  return waitedLongEnough && progress->currentSeasonIndex() > minSeasonToDailyReward;
}

void DailyRewardClass::Load() {
  lastRewardTime = DateTime::MinValue();
  if (PlayerPrefs::HasKey(lastRewardTimeKEY)) {
    const std::string text = PlayerPrefs::GetString(lastRewardTimeKEY);
    if (const auto stored = DateTime::TryParse(text, DateTimeKind::Local)) {
      lastRewardTime = *stored;
    } else {
      // Appended piece by piece: g++ 12 at -O3 reports a false overflow in a chain of + on strings.
      std::string message = "preference \"";
      message.append(lastRewardTimeKEY).append("\" holds \"").append(text);
      Log::Warning(message.append("\", which is not a date-time; the daily reward reads as never taken"));
    }
  }
  // Cleared first, so that a repeated load without the key cannot pair an old offset with the new
  // time.
  lastRewardUtcOffset.reset();
  if (PlayerPrefs::HasKey(lastRewardUtcOffsetKEY)) {
    const int32_t offset = PlayerPrefs::GetInt(lastRewardUtcOffsetKEY, 0);
    if (offset >= -kLargestUtcOffsetMinutes && offset <= kLargestUtcOffsetMinutes) {
      lastRewardUtcOffset = std::chrono::minutes(offset);
    } else {
      // Appended piece by piece, as above.
      std::string message = "preference \"";
      message.append(lastRewardUtcOffsetKEY).append("\" holds ").append(std::to_string(offset));
      Log::Warning(message.append(", which is no time zone's offset; the last reward's time reads as local time"));
    }
  }
  // A server time further ahead than the waiting period is not believed (the range is authored).
  engine::TrustedClock::Shared().LimitServerLead(std::chrono::hours(dailyRewardRange));
  numberOfBox = PlayerPrefs::GetInt(boxNumberKEY, 1);
  if (numberOfBox < 1 || numberOfBox > MaxBoxes) {
    Log::Warning("preference \"" + std::string(boxNumberKEY) + "\" holds " + std::to_string(numberOfBox) +
                 ", outside 1 to " + std::to_string(MaxBoxes) + "; the next reward shows 1 box");
    numberOfBox = 1;
  }
}

bool DailyRewardClass::Take(int32_t coins, CurrencyProfileClass::CoinCurrency& balance) {
  // Reading the clock may remember its time: that write belongs to the same commit.
  PlayerPrefs::Transaction taking;
  // One reading serves both the check and the record, so the time saved is the time that was
  // judged due.
  const Instant now = Now();
  if (!IsDueAt(now)) {
    Log::Warning("the daily reward is not due (last taken " + lastRewardTime.ToString() + "); nothing is paid");
    return false;
  }
  // Must precede Save, which writes these fields as they stand.
  SetLastReward(now);
  Save();
  balance.AddValue(coins);
  return true;
}

void DailyRewardClass::Save() {
  PlayerPrefs::SetString(lastRewardTimeKEY, lastRewardTime.ToString());
  if (lastRewardUtcOffset)
    PlayerPrefs::SetInt(lastRewardUtcOffsetKEY, static_cast<int32_t>(lastRewardUtcOffset->count()));
  else
    PlayerPrefs::DeleteKey(lastRewardUtcOffsetKEY);
  // Every call moves the count, so saving twice for one reward would skip a box; 3 wraps to 1.
  numberOfBox = numberOfBox >= MaxBoxes ? 1 : numberOfBox + 1;
  PlayerPrefs::SetInt(boxNumberKEY, numberOfBox);
}

}  // namespace TavroWordGame
