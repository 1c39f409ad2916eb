#pragma once
#include "frame/SceneBehaviourUI.h"

namespace engine {
class Button;
}

namespace TavroWordGame {

// The season map, for now without its seasons: a backdrop for the level list with one button that
// lists the levels of the player's current season. When it has been shown as the map with no list
// over it (a season was just finished), it lists the new season's levels at once.
class MapPageController : public SceneBehaviourUI<MapPageController> {
 public:
  static constexpr const char* PageAddress = "Map";

  void Author(engine::Fields& f) override;
  PagesEnum Page() const override { return PagesEnum::Map; }

  // Shows the level list of the player's current season, which the back key hides again.
  void ShowCurrentSeason();

 protected:
  void Awake() override;
  void ShowEndAnimation() override;

 private:
  engine::Button* seasonBtn = nullptr;
};

}  // namespace TavroWordGame
