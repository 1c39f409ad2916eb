#pragma once
#include <functional>

#include "engine/math/Vector2.h"
#include "frame/SceneBehaviourUI.h"

namespace engine {
class Animator;
class Button;
class Fields;
}  // namespace engine

namespace TavroWordGame {

// The home page: Play leads to the season map; Shop, Settings, Rate and the free-coin button open
// their pages. The back key with nothing else open asks through the exit panel whether to quit. While
// the player has not finished the first level, the tutorial hand points at Play.
class MainMenuPageController : public SceneBehaviourUI<MainMenuPageController> {
 public:
  static constexpr const char* PageAddress = "MainMenu";
  static constexpr const char* PlayEvent = "Play";
  static constexpr const char* ShopEvent = "Shop";
  static constexpr const char* SettingsEvent = "Settings";
  static constexpr const char* RateEvent = "Rate";
  static constexpr const char* FreeCoinEvent = "FreeCoin";

  // The quit question.
  class ExitPanelClass {
   public:
    engine::Animator* animator = nullptr;
    engine::Button* yesBtn = nullptr;
    engine::Button* noBtn = nullptr;

    void Author(engine::Fields& f);
    // Yes quits the game, No closes the panel; onChange hears every change of state.
    void Init(std::function<void(bool)> onChange);
    // Plays "Show" or "Hide"; nothing when the panel already is so.
    void ChangeState(bool value);
    bool isShow() const { return isShow_; }

   private:
    bool isShow_ = false;
    std::function<void(bool)> onChange_;
  };

  void Author(engine::Fields& f) override;
  PagesEnum Page() const override { return PagesEnum::Home; }

  void Show() override;
  void Hide() override;

  engine::Button* PlayButton() const { return playBtn; }
  const ExitPanelClass& Exit() const { return ExitPanel; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Play();
  void OpenShop();
  void OpenSettings();
  void Rate();
  void OpenFreeCoin();
  // The hand at Play while the first level is still to be finished.
  void ShowPlayTutorial();
  void EndPlayTutorial();

  ExitPanelClass ExitPanel;
  engine::Button* playBtn = nullptr;
  engine::Button* shopBtn = nullptr;
  engine::Button* settingsBtn = nullptr;
  engine::Button* rateBtn = nullptr;
  engine::Button* inviteBtn = nullptr;
  engine::Vector2 handPosition;
};

}  // namespace TavroWordGame
