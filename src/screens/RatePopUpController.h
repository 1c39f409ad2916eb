#pragma once
#include <functional>

#include "frame/SceneBehaviourMinimalUI.h"

namespace engine {
class Button;
}

namespace TavroWordGame {

// Asks the player to rate the game. Yes is remembered for good, so the question never comes back.
class RatePopUpController : public SceneBehaviourMinimalUI<RatePopUpController> {
 public:
  static constexpr const char* PageAddress = "RatePopUp";
  static constexpr const char* AnswerEvent = "Answer";

  void Author(engine::Fields& f) override;

  void Show() override;
  // hideAction runs after every Hide until the next Show.
  void Show(std::function<void()> hideAction);
  void Hide() override;

 protected:
  void Awake() override;

 private:
  void Answer(bool answer);

  engine::Button* yesBtn = nullptr;
  engine::Button* noBtn = nullptr;
  std::function<void()> hideAction;
};

}  // namespace TavroWordGame
