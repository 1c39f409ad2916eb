#pragma once
#include "frame/SceneBehaviourMinimalUI.h"

namespace engine {
class Button;
}

namespace TavroWordGame {

// The pause pop-up of the game page: home, the settings, the level list, resume. While it is up the
// back key only hides it.
class PausePopUpController : public SceneBehaviourMinimalUI<PausePopUpController> {
 public:
  static constexpr const char* PageAddress = "PausePopUp";
  static constexpr const char* HomeEvent = "Home";
  static constexpr const char* SettingsEvent = "Settings";
  static constexpr const char* SelectLevelEvent = "SelectLevel";
  static constexpr const char* ResumeEvent = "Resume";

  void Author(engine::Fields& f) override;

 protected:
  void Awake() override;
  void ShowEndAnimation() override;

 private:
  void GoToHome();
  void GoToSettings();
  void GoToSelectLevel();
  void GoToResume();

  engine::Button* homeBtn = nullptr;
  engine::Button* settingsBtn = nullptr;
  engine::Button* selectLevelBtn = nullptr;
  engine::Button* resumeBtn = nullptr;
  engine::Button* backBtn = nullptr;
};

}  // namespace TavroWordGame
