#include "screens/MapPageController.h"

#include "data/DatabaseManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/ui/Button.h"
#include "frame/BackManager.h"
#include "frame/PageChanger.h"
#include "screens/SelectLevelPageController.h"
#include "services/AudioManager.h"

namespace TavroWordGame {

TAVRO_COMPONENT(MapPageController);
[[maybe_unused]] static const bool mapPlaceRegistered = PageChanger::RegisterPage<MapPageController>(PagesEnum::Map);

void MapPageController::Author(engine::Fields& f) {
  SceneBehaviourUI::Author(f);
  f("seasonBtn", seasonBtn);
}

void MapPageController::Awake() {
  SceneBehaviourUI::Awake();
  if (seasonBtn)
    seasonBtn->onClick.AddListener([this] {
      AudioManager::Instance()->SFX.PlayClick();
      ShowCurrentSeason();
    });
}

void MapPageController::ShowEndAnimation() {
  SceneBehaviourUI::ShowEndAnimation();
  // Only as the map itself: standing in for the main menu it waits for its button, so that it never
  // lists over a pop-up shown on arrival (the rating request).
  if (PageChanger::CurrentPage == PagesEnum::Map && !SelectLevelPageController::Instance()->show()) ShowCurrentSeason();
}

void MapPageController::ShowCurrentSeason() {
  BackManager::Instance()->AddAction([] { SelectLevelPageController::Instance()->Hide(); });
  SelectLevelPageController::Instance()->Show(DatabaseManager::Instance()->SeasonsData.currentSeasonIndex());
}

}  // namespace TavroWordGame
