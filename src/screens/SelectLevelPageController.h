#pragma once
#include <cstdint>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/math/Vector2.h"
#include "engine/routine/Routine.h"
#include "frame/SceneBehaviourMinimalUI.h"

namespace engine {
class Button;
class Fields;
class ScrollView;
class SceneObject;
class TextLabel;
}  // namespace engine

namespace TavroWordGame {

class LevelDataClass;
class SeasonGameClass;

// The level list of one season, over the map: played levels open, the next level current, later
// ones locked. An open or current level starts it on the game page. After a level it is the way back.
class SelectLevelPageController : public SceneBehaviourMinimalUI<SelectLevelPageController> {
 public:
  static constexpr const char* PageAddress = "SelectLevel";
  static constexpr const char* OpenLevelEvent = "OpenLevel";
  static constexpr const char* LockedCaption = "-";

  // One authored row of level buttons, left to right in reading order.
  class RowClass {
   public:
    engine::SceneObject* root = nullptr;
    std::vector<engine::Button*> btns;

    void Author(engine::Fields& f);
    // The caption of a level button: the label on its first child.
    engine::TextLabel* GetTxt(size_t index) const;
  };

  void Author(engine::Fields& f) override;

  using SceneBehaviourMinimalUI::Show;
  // Fills the list for season seasonIndex and shows it.
  void Show(int32_t seasonIndex);
  // Also ends the first-level tutorial, however the list is left.
  void Hide() override;
  // Fills the list again for the season last shown; a moment later the back key hides it.
  void RefreshData();
  // The way back after a level: the map, with the list while the season has a level left to play.
  void OpenNextLevel(const LevelDataClass& levelPlayed);
  // The way back from the pause pop-up: the map with the list.
  void ShowSeason();

  int32_t SeasonNow() const { return seasonNow; }
  const std::vector<RowClass>& Rows() const { return Row; }
  // The button that level `level` of the shown season fills, or null past the last button.
  engine::Button* LevelButton(int32_t level) const;

 protected:
  void Awake() override;

 private:
  enum class LevelState { Open, Current, Locked };
  static LevelState StateOf(int32_t level, int32_t bound);
  void FillButton(engine::Button& btn, engine::TextLabel* caption, const SeasonGameClass& season, int32_t level,
                  LevelState state);
  void OpenLevel(int32_t seasonIndex, int32_t level);
  void EndTutorial();
  engine::Routine RefreshDataRoutine();

  engine::ScrollView* scroller = nullptr;
  engine::Button* backBtn = nullptr;
  engine::TextLabel* titileTxt = nullptr;
  std::vector<RowClass> Row;
  engine::Sprite levelOpened;
  engine::Sprite levelLocked;
  engine::Sprite levelCurrent;
  engine::Vector2 handPosition;
  int32_t seasonNow = 0;
};

}  // namespace TavroWordGame
