#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/FeroltGameManager.h"
#include "board/TutorialManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "frame/BackManager.h"
#include "screens/MainMenuPageController.h"
#include "screens/MapPageController.h"
#include "screens/PausePopUpController.h"
#include "screens/ResultPageController.h"
#include "screens/SelectLevelPageController.h"
#include "screens/SettingPopUpController.h"
#include "screens/SplashPageController.h"
#include "support/GameScenario.h"

using namespace TavroWordGame;

namespace {

constexpr const char* kMenu = "Canvas/Pages/MainMenu/Content/";
constexpr const char* kSettings = "Canvas/Pages/SettingsPopUp/Content/Panel/";

class AroundTheGame : public GameScenario {
 protected:
  TutorialManager& Tutorial() { return *TutorialManager::Instance(); }
  MainMenuPageController& Menu() { return *MainMenuPageController::Instance(); }

  // Waits until the tutorial points at btn (lifted onto its layer, the hand shown), then presses it.
  void TapWhereTheHandPoints(engine::Button& btn) {
    ASSERT_TRUE(driver->StepUntil(
        [&] {
          return Tutorial().HandShown() && btn.GameObject().Parent() == &Tutorial().TutorialLayer()->Owner() &&
                 PointerDriver::IsReachable(btn.GameObject());
        },
        4))
        << btn.GameObject().Name() << " is not pointed at";
    EXPECT_TRUE(Tutorial().Dimmed());
    ASSERT_TRUE(driver->Tap(btn.GameObject())) << driver->LastProblem();
  }
};

// A new player from a fresh data folder, through the interface only: the way in with its hands, the
// first level, home again, the exit question, and the sound settings from the menu and from the
// pause, which a second run of the game reads back.
TEST_F(AroundTheGame, ANewPlayerFindsTheWayInAndBackAndTheSettingsStay) {
  Launch();
  EXPECT_TRUE(SplashPageController::Instance()->show());
  ASSERT_TRUE(driver->StepUntil([&] { return Menu().show(); }, 3));
  ASSERT_NO_FATAL_FAILURE(TapWhereTheHandPoints(*Menu().PlayButton()));
  EXPECT_EQ(PageChanger::CurrentPage, PagesEnum::Map);
  ASSERT_NO_FATAL_FAILURE(TapWhereTheHandPoints(*MapPageController::Instance()->SeasonButtons()[0]));
  SelectLevelPageController& list = *SelectLevelPageController::Instance();
  EXPECT_TRUE(list.show());
  ASSERT_NO_FATAL_FAILURE(TapWhereTheHandPoints(*list.LevelButton(0)));
  ASSERT_TRUE(driver->StepUntil([] { return GamePageController::Instance()->show(); }, 2));
  EXPECT_EQ(FeroltGameManager::Instance()->levelData(), &Progress().Seasons[0].Levels[0]);
  for (engine::Button* pointedAt :
       {Menu().PlayButton(), MapPageController::Instance()->SeasonButtons()[0], list.LevelButton(0)})
    EXPECT_NE(pointedAt->GameObject().Parent(), &Tutorial().TutorialLayer()->Owner()) << "every button back in place";

  ASSERT_TRUE(autoPlayer->CloseTutorialMessage()) << autoPlayer->Problem();
  ASSERT_NO_FATAL_FAILURE(FindAllAnswers());
  driver->StepSeconds(1.5f);  // the level pays once the result has shown
  TapWhenReady("Canvas/Pages/ResultScreen/Content/Panel/Buttons/Home");
  EXPECT_EQ(PageChanger::CurrentPage, PagesEnum::Home);
  ASSERT_TRUE(driver->StepUntil([&] { return !ResultPageController::Instance()->show(); }, 2));
  driver->StepSeconds(1);
  EXPECT_FALSE(Tutorial().HandShown()) << "the first level is done: no hand any more";

  // The exit question: the back key opens it, the back key closes it again.
  ASSERT_FALSE(BackManager::Instance()->HaveAction());
  driver->PressBack();
  EXPECT_TRUE(Menu().Exit().isShow());
  driver->StepSeconds(0.5f);
  driver->PressBack();
  EXPECT_FALSE(Menu().Exit().isShow());
  driver->StepSeconds(0.5f);

  // The effects at half from the menu's settings, closed with the back key.
  TapWhenReady(std::string(kMenu) + "Buttons/Settings");
  TapWhenReady(std::string(kSettings) + "Effects/Slider");
  driver->StepSeconds(0.5f);
  driver->PressBack();
  EXPECT_FALSE(SettingPopUpController::Instance()->show());
  driver->StepSeconds(1);

  // The music at half from the pause of the next level.
  ASSERT_TRUE(autoPlayer->OpenCurrentLevel()) << autoPlayer->Problem();
  ASSERT_TRUE(autoPlayer->CloseTutorialMessage()) << autoPlayer->Problem();
  ASSERT_TRUE(autoPlayer->FollowTutorial()) << autoPlayer->Problem();  // the hint, as the hand shows
  TapWhenReady(std::string(GamePath) + "PauseButton");
  TapWhenReady("Canvas/Pages/PausePopUp/Content/Panel/Settings");
  TapWhenReady(std::string(kSettings) + "Music/Slider");
  TapWhenReady(std::string(kSettings) + "BackBtn");
  EXPECT_TRUE(PausePopUpController::Instance()->show());
  TapWhenReady("Canvas/Pages/PausePopUp/Content/Panel/Resume");

  EXPECT_EQ(Clicks(),
            (std::vector<std::string>{
                "ClickedOn:MainMenu:Play", "ClickedOn:Map:OpenSeason_0", "ClickedOn:SelectLevel:OpenLevel_0",
                "ClickedOn:ResultScreen:Home", "ClickedOn:MainMenu:Settings", "ClickedOn:SettingsPopUp:SFX_0.5",
                "ClickedOn:MainMenu:Play", "ClickedOn:Map:OpenSeason_0", "ClickedOn:SelectLevel:OpenLevel_1",
                "ClickedOn:Game:Hint", "ClickedOn:Game:PauseGame", "ClickedOn:PausePopUp:Settings",
                "ClickedOn:SettingsPopUp:Music_0.5", "ClickedOn:PausePopUp:Resume"}));

  // A second run of the game reads the stored volumes.
  TearDown();
  SetUp();
  Launch();
  EXPECT_FLOAT_EQ(Database().Profile.sfxVolume, 0.5f);
  EXPECT_FLOAT_EQ(Database().Profile.musicVolume, 0.5f);
  ASSERT_TRUE(driver->StepUntil([&] { return Menu().show(); }, 3));
  TapWhenReady(std::string(kMenu) + "Buttons/Settings");
  EXPECT_FLOAT_EQ(SettingPopUpController::Instance()->EffectsSlider()->Value(), 0.5f);
  EXPECT_FLOAT_EQ(SettingPopUpController::Instance()->MusicSlider()->Value(), 0.5f);
}

}  // namespace
