// What the browser test reads from the running game: where the things a player presses are on the
// canvas, and the coins and progress. It only looks: every press and drag of the test comes through
// the browser's own mouse events, as a player's would. The page calls tavro_probe(), which answers
// with JSON; points are in canvas units (1080 x 1920, y up), null when the thing cannot be pressed.
#include <emscripten.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "app/AutoPlayer.h"
#include "app/PointerDriver.h"
#include "board/FeroltGameManager.h"
#include "board/TutorialManager.h"
#include "data/DatabaseManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "frame/PageChanger.h"
#include "screens/GamePageController.h"
#include "screens/MainMenuPageController.h"
#include "screens/MapPageController.h"
#include "screens/PausePopUpController.h"
#include "screens/ResultPageController.h"
#include "screens/SelectLevelPageController.h"
#include "services/FirebaseNotificationManager.h"

using namespace TavroWordGame;

namespace {

nlohmann::json PointOf(const engine::SceneObject* object) {
  if (!object || !PointerDriver::IsReachable(*object)) return nullptr;
  const engine::Vector2 point = PointerDriver::PointOf(*object);
  return {point.x, point.y};
}

nlohmann::json PointAt(std::string_view path) { return PointOf(PointerDriver::Find(path)); }

// The smaller side of a button's rectangle, in canvas units: what a finger has to hit.
nlohmann::json SmallerSideAt(std::string_view path) {
  const engine::SceneObject* object = PointerDriver::Find(path);
  if (!object) return nullptr;
  const auto corners = object->GetTransform().WorldCorners();
  return std::min(corners[2].x - corners[0].x, corners[2].y - corners[0].y);
}

// The wheel letters of the first answer not found yet, when all of them can be pressed.
nlohmann::json NextAnswer(const FeroltGameManager& board) {
  const LevelDataClass* level = board.levelData();
  if (!level || !GamePageController::Instance()->show()) return nullptr;
  for (size_t row = 0; row < level->answers.size(); ++row) {
    if (board.answersRecivied().size() > row && board.answersRecivied()[row]) continue;
    nlohmann::json points = nlohmann::json::array();
    for (const engine::SceneObject* letter : AutoPlayer::LettersFor(level->answers[row])) {
      nlohmann::json point = PointOf(letter);
      if (point.is_null()) return nullptr;
      points.push_back(point);
    }
    return points.empty() ? nullptr : points;
  }
  return nullptr;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* tavro_probe() {
  static std::string answer;
  nlohmann::json state;
  state["running"] = engine::Engine::IsRunning();
  if (!engine::Engine::IsRunning()) return (answer = state.dump()).c_str();

  DatabaseManager* database = DatabaseManager::Instance();
  SeasonsProfile& progress = database->SeasonsData;
  state["coins"] = database->CurrencyProfile.Coin.Value();
  state["season"] = progress.currentSeasonIndex();
  // The clocks, which stand still while the page waits.
  state["realTime"] = engine::Time::RealtimeSinceStartup();
  state["gameTime"] = engine::Time::GameTime();
  state["level"] = progress.currentLevelIndex();

  // The question whether the game may show notifications, asked once at the first start.
  FirebaseNotificationManager* push = FirebaseNotificationManager::Instance();
  const engine::Button* refuse =
      push && push->Service().PermissionDialog() ? push->Service().PermissionButton(false) : nullptr;
  state["notificationsRefuse"] = refuse ? PointOf(&refuse->GameObject()) : nullptr;

  // The way in: Play on the main menu, then the player's season on the map.
  const MainMenuPageController* menu = MainMenuPageController::Instance();
  const bool onMenu = PageChanger::CurrentPage == PagesEnum::Home && menu->show() && menu->PlayButton();
  state["playButton"] = onMenu ? PointOf(&menu->PlayButton()->GameObject()) : nullptr;
  const engine::Button* exitYes = PageChanger::CurrentPage == PagesEnum::Home && menu->show() && menu->Exit().isShow()
                                      ? menu->Exit().yesBtn
                                      : nullptr;
  state["exitYes"] = exitYes ? PointOf(&exitYes->GameObject()) : nullptr;
  const MapPageController* map = MapPageController::Instance();
  const auto season = static_cast<size_t>(progress.currentSeasonIndex());
  const bool onMap = PageChanger::CurrentPage == PagesEnum::Map && map->show() && season < map->SeasonButtons().size();
  state["seasonButton"] = onMap ? PointOf(&map->SeasonButtons()[season]->GameObject()) : nullptr;

  SelectLevelPageController* list = SelectLevelPageController::Instance();
  const bool listShowsSeason = list->show() && list->SeasonNow() == progress.currentSeasonIndex();
  engine::Button* levelButton = listShowsSeason ? list->LevelButton(progress.currentLevelIndex()) : nullptr;
  state["levelButton"] = levelButton ? PointOf(&levelButton->GameObject()) : nullptr;
  state["tutorialClose"] = PointAt(AutoPlayer::TutorialClosePath);
  state["rateNo"] = PointAt(AutoPlayer::RateNoPath);
  // The result page is made on its first use; looking must not make it earlier.
  const bool resultShown = PointerDriver::Find(AutoPlayer::ResultNextPath) && ResultPageController::Instance()->show();
  state["resultNext"] = resultShown ? PointAt(AutoPlayer::ResultNextPath) : nullptr;

  const FeroltGameManager* board = FeroltGameManager::Instance();
  state["nextAnswer"] = board ? NextAnswer(*board) : nullptr;
  state["answersFound"] =
      board ? std::count(board->answersRecivied().begin(), board->answersRecivied().end(), true) : 0;
  // A button tutorial dims the board and lifts the button it points at, which then takes the press.
  TutorialManager* tutorial = TutorialManager::Find();
  const engine::Transform* layer = tutorial && tutorial->Dimmed() ? tutorial->TutorialLayer() : nullptr;
  const engine::Transform* lifted = layer && layer->ChildCount() > 0 ? layer->Child(0) : nullptr;
  state["tutorialDimmed"] = layer != nullptr;
  state["tutorialButton"] = lifted && tutorial->HandShown() ? PointOf(&lifted->Owner()) : nullptr;
  state["extraWordBack"] = PointAt(AutoPlayer::ExtraWordBackPath);
  state["onGamePage"] = PageChanger::CurrentPage == PagesEnum::Game;
  state["pauseButtonSide"] = SmallerSideAt("Canvas/Pages/Game/Content/PauseButton");
  state["hintButtonSide"] = SmallerSideAt("Canvas/Pages/Game/Content/HintButton");
  state["paused"] = PageChanger::CurrentPage == PagesEnum::Game && PausePopUpController::Instance()->show();
  // A level with a tutorial message opens it once the game page has shown.
  state["tutorialMessage"] = board && board->levelData() && !board->levelData()->msgTutorial.empty();
  return (answer = state.dump()).c_str();
}
