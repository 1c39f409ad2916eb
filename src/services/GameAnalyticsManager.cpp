/*
 * Turns a click on a page into one colon-separated design event and hands it to the analytics
 * engine.
 */
#include "services/GameAnalyticsManager.h"

#include "engine/services/Analytics.h"

namespace TavroWordGame {

void GameAnalyticsManager::Init() { engine::Analytics::Initialize(); }

void GameAnalyticsManager::Click(std::string_view _page, std::string_view _over) {
  engine::Analytics::RecordDesignEvent(EventName(_page, _over));
}

std::string GameAnalyticsManager::EventName(std::string_view page, std::string_view event) {
  // Page "Shop" with event "Buy" gives "ClickedOn:Shop:Buy"; neither part is checked or escaped.
  std::string name = "ClickedOn:";
  name.append(page).append(":").append(event);
  return name;
}

}  // namespace TavroWordGame
