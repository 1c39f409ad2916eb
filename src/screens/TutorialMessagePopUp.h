#pragma once
#include <functional>
#include <string>

#include "frame/SceneBehaviourMinimalUI.h"

namespace engine {
class Button;
class TextLabel;
}  // namespace engine

namespace TavroWordGame {

// The message that opens a tutorial level. It closes only through its button, which first runs the
// action given with the message (the level's hand tutorial).
class TutorialMessagePopUp : public SceneBehaviourMinimalUI<TutorialMessagePopUp> {
 public:
  static constexpr const char* PageAddress = "TutorialMessagePopUp";

  void Author(engine::Fields& f) override;

  using SceneBehaviourMinimalUI::Show;
  // msg is shown as given: tutorial texts are authored in display form.
  void Show(const std::u16string& msg, std::function<void()> hideAction);

 protected:
  void Awake() override;

 private:
  void Close();

  engine::TextLabel* msgTxt = nullptr;
  engine::Button* closeBtn = nullptr;
  std::function<void()> hideAction;
};

}  // namespace TavroWordGame
