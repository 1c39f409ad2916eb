#pragma once
#include <vector>

#include "engine/core/Transform.h"
#include "frame/SceneBehaviourMinimalUI.h"

namespace engine {
class Button;
class SceneObject;
class TextLabel;
}  // namespace engine

namespace TavroWordGame {

class LevelDataClass;

// The pop-up at the end of a level: the coins it pays, Next level, Home and Share. A newly finished
// level is paid here exactly once, when the show animation ends or, if Next level comes first, then.
class ResultPageController : public SceneBehaviourMinimalUI<ResultPageController> {
 public:
  static constexpr const char* PageAddress = "ResultScreen";
  static constexpr const char* NextLevelEvent = "NextLevel";
  static constexpr const char* HomeEvent = "Home";
  static constexpr const char* ShareEvent = "Share";
  static constexpr const char* RewardMessage = "+ {0}";

  void Author(engine::Fields& f) override;

  void Show() override;

 protected:
  void Awake() override;
  void ShowEndAnimation() override;

 private:
  // The level on the board is the newest open one, not yet paid.
  static bool PlayedLevelIsCurrent();
  static const LevelDataClass* PlayedLevel();
  void GoToNextLevel();
  void GotoHome();
  void Share();
  static void ShowRatingWhenDue();
  // A level that pays nothing (a replay) shows no coin box: the pop-up closes up around it, the
  // controls above and below moving in by half its share of the height each.
  void LayOutReward(engine::SceneObject& box, bool shown);

  struct Placement {
    engine::Transform* transform = nullptr;
    engine::Vector2 position, size;
  };
  std::vector<Placement> authoredLayout;
  float rewardShare = 0;

  engine::TextLabel* rewardTxt = nullptr;
  engine::Button* nextLevel = nullptr;
  engine::Button* homeBtn = nullptr;
  engine::Button* shareBtn = nullptr;
};

}  // namespace TavroWordGame
