#pragma once
#include <cstdint>
#include <vector>

#include "frame/SceneBehaviourUI.h"

namespace engine {
class Button;
class SceneObject;
class TextLabel;
}  // namespace engine

namespace TavroWordGame {

class DailyRewardClass;

// The daily reward, shown over the main menu when one is due: one, two or three boxes and the
// coins for that many. OK pays them and starts the next waiting period (the coins, the time and the
// next box count are stored together); the close button leaves the reward for later.
class DailyRewardPage : public SceneBehaviourUI<DailyRewardPage> {
 public:
  static constexpr const char* DailyRewardPageAddres = "DailyReward";
  static constexpr const char* PageAddress = DailyRewardPageAddres;

  void Author(engine::Fields& f) override;
  void Show() override;

  const std::vector<int32_t>& RewardsByBoxes() const { return Rewards; }
  engine::Button* OkButton() const { return okBtn; }
  engine::Button* ExitButton() const { return exitBtn; }

 protected:
  void Awake() override;

 private:
  void Take();
  // Rewards[boxes - 1], or 0 (logged) when the authored list is too short.
  int32_t RewardFor(int32_t boxes) const;

  engine::Button* okBtn = nullptr;
  engine::Button* exitBtn = nullptr;
  engine::TextLabel* rewardCoinTxt = nullptr;
  std::vector<engine::SceneObject*> boxes;
  std::vector<int32_t> Rewards;
  DailyRewardClass* DB = nullptr;
};

}  // namespace TavroWordGame
