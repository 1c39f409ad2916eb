#pragma once
#include <cstdint>
#include <string_view>

#include "data/CurrencyProfileClass.h"
#include "data/IDBItem.h"
#include "engine/core/Fields.h"
#include "toolkit/DateTime.h"

namespace engine {
class TrustedClock;
}

namespace TavroWordGame {

class SeasonsProfile;

// When the daily reward is due and how many boxes it shows. The time it was last taken is kept as
// culture-stable local text to the second ("2024-03-07 14:05:09"); a new player's lies in the
// distant past. Each save moves the box count along 1, 2, 3, 1, ...
class DailyRewardClass : public IDBItem {
 public:
  static constexpr std::string_view lastRewardTimeKEY = "WheelOfFortune_LastTurnTime";
  static constexpr std::string_view boxNumberKEY = "DailyReward_BoxCount";
  static constexpr int32_t MaxBoxes = 3;

  ZintarEngine::DateTime lastRewardTime;
  int32_t numberOfBox = 1;

  void Author(engine::Fields& f);

  // The season progress whose current season decides whether the reward is offered at all.
  void FollowProgress(const SeasonsProfile& seasons) { progress = &seasons; }

  // The clock that decides (the process's shared one unless a test chooses another).
  void UseClock(const engine::TrustedClock& trusted) { clock = &trusted; }
  // The current local time of the tamper-resistant clock; the log says which clock gave it.
  ZintarEngine::DateTime Now() const;

  // Due when dailyRewardRange hours have passed since lastRewardTime and the player has gone past
  // season minSeasonToDailyReward, by the tamper-resistant clock.
  bool HaveDailyReward() const { return IsDueAt(Now()); }
  bool IsDueAt(const ZintarEngine::DateTime& now) const;

  void Init() override {}
  // A stored time that is not a date-time reads as the smallest one (the reward is due), a box
  // count outside 1 to 3 as 1; both are logged.
  void Load() override;
  // Writes lastRewardTime and advances the box count for the next reward.
  void Save() override;
  // The reward is taken now: the coins, the time taken and the next box count are one commit, so a
  // crash never pays it twice nor loses it.
  void Take(int32_t coins, CurrencyProfileClass::CoinCurrency& balance);

 private:
  int32_t minSeasonToDailyReward = 0;
  int32_t dailyRewardRange = 24;
  const SeasonsProfile* progress = nullptr;
  const engine::TrustedClock* clock = nullptr;
};

}  // namespace TavroWordGame
