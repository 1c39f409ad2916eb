#pragma once
#include "engine/routine/Routine.h"
#include "frame/SceneBehaviourMinimalUI.h"

namespace engine {
class Animator;
class Button;
class Image;
class TextLabel;
}  // namespace engine

namespace TavroWordGame {

// The extra-word reward: a bar that fills toward the current step, and the button that takes the
// step's coins once it is complete. The button is pressable only while the bar rests at a complete
// step, so every press pays. It also opens the list of every extra word found.
class ExtraWordPopUpController : public SceneBehaviourMinimalUI<ExtraWordPopUpController> {
 public:
  static constexpr const char* PageAddress = "ExtraWordPopUp";
  static constexpr const char* GetRewardEvent = "GetReward";
  static constexpr const char* IdleState = "Idle";
  static constexpr const char* ReadyState = "Ready";

  void Author(engine::Fields& f) override;

  void Show() override;

 protected:
  void Awake() override;

 private:
  void InitData();
  void GetReward();
  void BarArrived();
  void OpenFoundWords();

  engine::Button* backBtn = nullptr;
  engine::TextLabel* countTxt = nullptr;
  engine::Image* progressImg = nullptr;
  engine::Button* getRewardBtn = nullptr;
  engine::Button* foundWordsBtn = nullptr;
  float progressSpeed = 3;
  engine::Animator* bookAnimator = nullptr;
  engine::RoutineHandle barTween;
};

}  // namespace TavroWordGame
