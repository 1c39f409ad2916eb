#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/GameApp.h"
#include "app/PointerDriver.h"
#include "board/FeroltGameManager.h"
#include "data/DatabaseManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/Analytics.h"
#include "engine/ui/Button.h"
#include "frame/PageChanger.h"
#include "screens/GamePageController.h"
#include "screens/ResultPageController.h"
#include "screens/SelectLevelPageController.h"
#include "support/FixedClock.h"
#include "support/FreshPlayerData.h"
#include "support/FreshProcessTest.h"
#include "support/TestEngine.h"

// The shipped game, headless, over a player's data folder of its own: the start scene, which opens on
// the splash and then the main menu. Tests play it through its interface with the pointer driver; a test
// may store progress (StartAt) before Start() so that the database reads it.
class GameScenario : public FreshProcessTest {
 protected:
  static constexpr const char* GamePath = "Canvas/Pages/Game/Content/";

  void SetUp() override {
    engine::PlayerPrefs::Open(Folder() / "prefs.db");
    FreshPlayerData::RefuseConfigServer();
  }
  // Also between two runs of one test (TearDown(), then SetUp()): the game ends and the process is
  // as a new one over the same player's folder.
  void TearDown() override {
    autoPlayer.reset();
    driver.reset();
    test.reset();
    RestartProcess();
  }

  // Progress as a returning player has it stored.
  static void StartAt(int32_t season, int32_t level) {
    engine::PlayerPrefs::SetInt(TavroWordGame::SeasonsProfile::SeasonIndexKEY, season);
    engine::PlayerPrefs::SetInt(TavroWordGame::SeasonsProfile::LevelIndexKEY, level);
  }

  // The game as it starts: the splash, then the main menu.
  void Launch() {
    test.emplace();
    test->Engine().GetScene().LoadScene("Start");
    driver.emplace(test->Engine(), test->Backend());
    autoPlayer.emplace(*driver, played);
  }
  // Launches the game and walks through the interface to the level list of the player's current
  // season (Play, then the season on the map); Clicks() then counts from there.
  void Start() {
    Launch();
    ASSERT_NO_FATAL_FAILURE(WalkToLevelList(Progress().currentSeasonIndex()));
    firstClick = engine::Analytics::Events().size();
  }
  void WalkToLevelList(int32_t season) {
    TavroWordGame::SelectLevelPageController& list = *TavroWordGame::SelectLevelPageController::Instance();
    ASSERT_TRUE(driver->StepUntil(
        [&] {
          autoPlayer->WalkToLevelList(season);
          return list.show() && list.SeasonNow() == season;
        },
        8))
        << "the level list of season " << season << " is not reached; the game stands on "
        << TavroWordGame::PageName(TavroWordGame::PageChanger::CurrentPage);
  }

  TavroWordGame::DatabaseManager& Database() { return *TavroWordGame::DatabaseManager::Instance(); }
  TavroWordGame::SeasonsProfile& Progress() { return Database().SeasonsData; }
  int32_t Coins() { return Database().CurrencyProfile.Coin.Value(); }
  std::pair<int32_t, int32_t> Current() { return {Progress().currentSeasonIndex(), Progress().currentLevelIndex()}; }

  // The player's "ClickedOn:…" events since Start() reached the level list (or of the whole run after
  // Launch()), oldest first, the start-up's own event left out.
  std::vector<std::string> Clicks() const {
    std::vector<std::string> names;
    const auto& events = engine::Analytics::Events();
    for (size_t i = firstClick; i < events.size(); ++i)
      if (events[i].name.rfind("ClickedOn:", 0) == 0 && events[i].name.find("PlayedGame") == std::string::npos)
        names.push_back(events[i].name);
    return names;
  }

  // Taps level `level` of the season on the level list and waits for the game page to show it.
  void OpenLevelFromList(int32_t level) {
    TavroWordGame::SelectLevelPageController& list = *TavroWordGame::SelectLevelPageController::Instance();
    ASSERT_TRUE(driver->StepUntil(
        [&] {
          const engine::Button* btn = list.LevelButton(level);
          return list.show() && btn && PointerDriver::IsReachable(btn->GameObject());
        },
        3))
        << "level " << level << " is not offered";
    const TavroWordGame::LevelDataClass* wanted =
        &Progress().Seasons.at(static_cast<size_t>(list.SeasonNow())).Levels.at(static_cast<size_t>(level));
    ASSERT_TRUE(driver->Tap(list.LevelButton(level)->GameObject())) << driver->LastProblem();
    ASSERT_TRUE(driver->StepUntil(
        [&] {
          const TavroWordGame::FeroltGameManager* board = TavroWordGame::FeroltGameManager::Instance();
          return board && board->levelData() == wanted && TavroWordGame::GamePageController::Instance()->show();
        },
        3));
  }

  // Stores the progress, starts the game and opens that level from the list (callers wrap it in
  // ASSERT_NO_FATAL_FAILURE so that a failure stops them too).
  void OpenLevelAt(int32_t season, int32_t level) {
    StartAt(season, level);
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(autoPlayer->OpenCurrentLevel()) << autoPlayer->Problem();
  }

  // Opens the current level from the list and finds every answer; the result is then showing.
  void FinishCurrentLevel() {
    ASSERT_TRUE(autoPlayer->OpenCurrentLevel()) << autoPlayer->Problem();
    ASSERT_TRUE(autoPlayer->CloseTutorialMessage()) << autoPlayer->Problem();
    ASSERT_TRUE(autoPlayer->FollowTutorial()) << autoPlayer->Problem();
    FindAllAnswers();
  }
  void FindAllAnswers() {
    const TavroWordGame::LevelDataClass* level = TavroWordGame::FeroltGameManager::Instance()->levelData();
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(autoPlayer->TraceAnswers(*level)) << autoPlayer->Problem();
    ASSERT_TRUE(driver->StepUntil([] { return TavroWordGame::ResultPageController::Instance()->show(); }, 6))
        << "the result does not open";
  }
  // Waits until the object at path can be pressed, then presses it.
  void TapWhenReady(const std::string& path, float maxSeconds = 5) {
    ASSERT_TRUE(driver->StepUntil(
        [&] {
          const engine::SceneObject* object = PointerDriver::Find(path);
          return object && PointerDriver::IsReachable(*object);
        },
        maxSeconds))
        << path << " cannot be pressed";
    ASSERT_TRUE(driver->Tap(path)) << driver->LastProblem();
  }

  FixedClock clock;  // the daily reward's: no scenario depends on the time of day
  size_t firstClick = 0;
  std::ostringstream played;
  std::optional<TestEngine> test;
  std::optional<PointerDriver> driver;
  std::optional<AutoPlayer> autoPlayer;
};
