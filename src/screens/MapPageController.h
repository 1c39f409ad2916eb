#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/math/Vector2.h"
#include "engine/routine/Routine.h"
#include "frame/SceneBehaviourUI.h"
#include "screens/RewardedAdButton.h"

namespace engine {
class Button;
class Fields;
class PolylineRenderer;
class ScrollView;
class Transform;
}  // namespace engine

namespace TavroWordGame {

// The season map between the main menu and the levels: one button per shipped season along a path,
// seasons up to the player's current one with their picture and name, later ones locked. An open
// season lists its levels over the map. A rewarded-video button shakes now and then. While the
// player has not finished the first level, the tutorial hand points at the first season.
class MapPageController : public SceneBehaviourUI<MapPageController> {
 public:
  static constexpr const char* PageAddress = "Map";
  static constexpr const char* OpenSeasonEvent = "OpenSeason";
  static constexpr float scaleSpeed = 6.0f;

  void Author(engine::Fields& f) override;
  PagesEnum Page() const override { return PagesEnum::Map; }

  void Show() override;
  void Hide() override;
  // Lists the levels of season index over the map; a locked season only records the tap.
  void OpenSeason(int32_t index);

  bool NewSeasonUnlocked = false;

  // The vertical scroll position for the newest open season: 0.1 below season 7, 0.4 below 22, 0.8
  // below 35, then 1.
  static float GetMyPart(int32_t index);
  // GetMyPart, or where the season is in the middle of the view when that leaves it out of view.
  float ScrollFor(int32_t season) const;
  float AdButtonCover(const engine::Transform& view, size_t season) const;

  const std::vector<engine::Button*>& SeasonButtons() const { return btns; }
  engine::ScrollView* Scroller() const { return scroller; }
  engine::Button* AdsButton() const { return ads.Button(); }
  const engine::Sprite& LockSprite() const { return lockLvl; }

 protected:
  void Awake() override;
  void Update() override;
  void ShowEndAnimation() override;

 private:
  // One button per season of the content, from the season button template, along the path.
  void BuildSeasonButtons();
  engine::Vector2 PlaceOnPath(size_t season) const;
  void DrawPath(size_t seasons);
  std::vector<engine::Button*> GrowthOrder(int32_t newestOpen) const;
  engine::Routine SpawningSeasons(std::vector<engine::Button*> order);
  engine::Routine NewSeasonUnlockedEffect();
  bool IsOpen(int32_t index) const;
  void EndTutorial();

  engine::Button* backBtn = nullptr;
  std::vector<engine::Button*> btns;
  engine::Sprite lockLvl;
  engine::ScrollView* scroller = nullptr;
  engine::Vector2 handPosition;
  RewardedAdButton ads;
  engine::RoutineHandle spawning;

  // The path: the template of a season button and the scroll content it is placed on; the seasons
  // stand in rows of seasonsPerRow from the bottom up, the first row read from the right, each row
  // back the way the last one came; the room below the first row and above the last; the line drawn
  // from season to season (in the scroll content's frame: its origin at the bottom centre).
  std::string seasonButton;
  engine::Transform* seasonsRoot = nullptr;
  int32_t seasonsPerRow = 4;
  float rowHeight = 260;
  float columnSpacing = 245;
  float pathBottom = 980;
  float pathTop = 460;
  engine::PolylineRenderer* pathLine = nullptr;
};

}  // namespace TavroWordGame
