#pragma once
#include "frame/SceneBehaviourUI.h"

namespace engine {
class Image;
}

namespace TavroWordGame {

// The first page of every run: a loading bar that fills over loadingDuration seconds of game time,
// the menu music once it passes 0.35, then the main menu.
class SplashPageController : public SceneBehaviourUI<SplashPageController> {
 public:
  static constexpr const char* PageAddress = "Splash";
  static constexpr float MusicAt = 0.35f;

  void Author(engine::Fields& f) override;
  PagesEnum Page() const override { return PagesEnum::Splash; }
  CanvasManager::RootsEnum RootType() const override { return CanvasManager::RootsEnum::OverlayPages; }

  void Show() override;
  // Whether the bar is still filling.
  bool Filling() const { return filling; }

 protected:
  void Update() override;

 private:
  engine::Image* progressValue = nullptr;
  float loadingDuration = 1.5f;
  float amount = 0;
  float timer = 0;
  bool activated = false;
  bool filling = false;
};

}  // namespace TavroWordGame
