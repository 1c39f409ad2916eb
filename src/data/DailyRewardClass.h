#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

#include "data/CurrencyProfileClass.h"
#include "data/IDBItem.h"
#include "engine/core/Fields.h"
#include "toolkit/DateTime.h"

namespace TavroWordGame {

class SeasonsProfile;

// When the daily reward is due and how many boxes it shows. The time it was last taken is kept as
// culture-stable local text to the second ("2024-03-07 14:05:09") with the zone's offset beside it,
// and compared as an instant, so a change of time zone neither pays a reward nor delays one; a new
// player's lies in the distant past. Each save moves the box count along 1, 2, 3, 1, ...
class DailyRewardClass : public IDBItem {
 public:
  using Instant = std::chrono::sys_seconds;

  static constexpr std::string_view lastRewardTimeKEY = "WheelOfFortune_LastTurnTime";
  // Minutes east of universal time of the zone lastRewardTime was written in.
  static constexpr std::string_view lastRewardUtcOffsetKEY = "WheelOfFortune_LastTurnUtcOffset";
  static constexpr std::string_view boxNumberKEY = "DailyReward_BoxCount";
  static constexpr int32_t MaxBoxes = 3;

  ZintarEngine::DateTime lastRewardTime;
  // None for a time written before the offset was kept: it reads as local time in the current zone.
  std::optional<std::chrono::minutes> lastRewardUtcOffset;
  int32_t numberOfBox = 1;

  void Author(engine::Fields& f);

  // The season progress whose current season decides whether the reward is offered at all.
  void FollowProgress(const SeasonsProfile& seasons) { progress = &seasons; }

  // The current instant of the tamper-resistant clock; the log says which clock gave it.
  Instant Now() const;

  // Due when dailyRewardRange hours have passed since lastRewardTime and the player has gone past
  // season minSeasonToDailyReward, by the tamper-resistant clock.
  bool HaveDailyReward() const { return IsDueAt(Now()); }
  bool IsDueAt(Instant now) const;
  // The instant lastRewardTime names, in the zone it was written in.
  Instant LastRewardInstant() const;
  // lastRewardTime and its offset for an instant, in the system's time zone of the moment.
  void SetLastReward(Instant taken);

  void Init() override {}
  // A stored time that is not a date-time reads as the smallest one (the reward is due), a box
  // count outside 1 to 3 as 1; both are logged.
  void Load() override;
  // Writes lastRewardTime with its offset and advances the box count for the next reward.
  void Save() override;
  // The reward is taken now, if it is due (false, and logged, when not): the coins, the time taken
  // and the next box count are one commit, so a crash never pays it twice nor loses it.
  bool Take(int32_t coins, CurrencyProfileClass::CoinCurrency& balance);

 private:
  int32_t minSeasonToDailyReward = 0;
  int32_t dailyRewardRange = 24;
  const SeasonsProfile* progress = nullptr;
};

}  // namespace TavroWordGame
