/*
 * Steps the launched game from its splash to the main menu and checks what the back key, the
 * menu's buttons and the tutorial hand do there. A test that needs a certain level calls StartAt
 * before ReachMenu, because ReachMenu launches the game; a test that skips StartAt gets the first
 * start, with the hand on Play. The checks follow three shared states: the current page, the back
 * stack and the exit panel, which the back key opens when the stack is empty and nothing covers
 * the menu.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/TutorialManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Utf.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "frame/BackManager.h"
#include "screens/DailyRewardPage.h"
#include "screens/MainMenuPageController.h"
#include "screens/MapPageController.h"
#include "screens/RatePopUpController.h"
#include "screens/SettingPopUpController.h"
#include "screens/ShopPageController.h"
#include "screens/SplashPageController.h"
#include "services/AudioManager.h"
#include "support/GameScenario.h"

using namespace TavroWordGame;

namespace {

constexpr const char* kMenu = "Canvas/Pages/MainMenu/Content/";

class MainMenuPage : public GameScenario {
 protected:
  MainMenuPageController& Menu() { return *MainMenuPageController::Instance(); }
  TutorialManager& Tutorial() { return *TutorialManager::Instance(); }
  static std::string Path(const std::string& control) { return kMenu + control; }
  float Fill() {
    return PointerDriver::Find("Canvas/OverlayPages/Splash/Content/Bar/Fill")
        ->GetComponent<engine::Image>()
        ->FillAmount();
  }
  bool MusicPlaying() { return AudioManager::Instance()->musicPlayer->IsPlaying(); }
  // The daily reward and the rating question put nothing on the back stack: the back key over them
  // changes nothing, and no exit panel is waiting under them once they close.
  void BackKeyOverAnOffer(const std::function<PageBehaviour&()>& popUp, const std::string& close) {
    // The page comes from a function because the two offers arrive differently: the daily reward
    // is already up by itself, while the rating question has to be shown at this moment, with the
    // menu ready.
    PageBehaviour& shown = popUp();
    driver->StepSeconds(1);
    ASSERT_TRUE(shown.show());
    // The stack must be empty here, or the back key below could be spent on an entry and the exit
    // panel would stay away for that reason instead of because of the offer.
    ASSERT_FALSE(BackManager::Instance()->HaveAction());
    driver->PressBack();
    driver->StepSeconds(0.5f);
    EXPECT_FALSE(Menu().Exit().isShow());
    EXPECT_TRUE(shown.show()) << "only its own buttons close it";
    TapWhenReady(close);
    driver->StepSeconds(1);
    EXPECT_FALSE(shown.show());
    EXPECT_FALSE(Menu().Exit().isShow());
    EXPECT_FALSE(PointerDriver::IsShown(Path("ExitPanel")));
    // The same key now has to work, which proves that the earlier press was held back by the
    // offer.
    driver->PressBack();
    EXPECT_TRUE(Menu().Exit().isShow()) << "with nothing over the menu the back key asks again";
  }
  // Launches the game and waits until the main menu is up with nothing over it.
  void ReachMenu() {
    Launch();
    // The splash takes 90 frames of 1/60 s, which is 1.5 s, so 3 s leaves twice the time needed.
    ASSERT_TRUE(driver->StepUntil([&] { return Menu().show(); }, 3));
    driver->StepSeconds(1);
  }
};

TEST_F(MainMenuPage, TheSplashFillsItsBarStartsTheMusicThenOpensTheMenu) {
  Launch();
  EXPECT_EQ(PageChanger::CurrentPage, PagesEnum::Splash);
  ASSERT_TRUE(SplashPageController::Instance()->show());
  // Frames of 1/60 s: 0.35 is passed on the 32nd frame (0.533 s), the bar is full on the 90th.
  driver->Step(31);
  EXPECT_NEAR(Fill(), 31.0f / 90, 1e-3f);
  EXPECT_FALSE(MusicPlaying());
  driver->Step(1);
  EXPECT_TRUE(MusicPlaying());
  // 32 + 57 = 89 frames, one short of a full bar, so the splash must still be the current page.
  driver->Step(57);
  EXPECT_EQ(PageChanger::CurrentPage, PagesEnum::Splash);
  driver->Step(1);
  EXPECT_FLOAT_EQ(Fill(), 1);
  EXPECT_EQ(PageChanger::CurrentPage, PagesEnum::Home);
  EXPECT_TRUE(Menu().show());
  EXPECT_FALSE(SplashPageController::Instance()->show());
}

TEST_F(MainMenuPage, AtTimeScaleZeroTheBarStandsStill) {
  Launch();
  // Set before the first step, so the bar has not moved yet; the 3 s that follow would otherwise
  // fill it twice.
  engine::Time::SetTimeScale(0);
  driver->StepSeconds(3);
  EXPECT_FLOAT_EQ(Fill(), 0);
  EXPECT_EQ(PageChanger::CurrentPage, PagesEnum::Splash);
  engine::Time::SetTimeScale(1);
  EXPECT_TRUE(driver->StepUntil([&] { return Menu().show(); }, 2));
}

TEST_F(MainMenuPage, TheBackKeyOpensAndClosesTheExitPanelAndYesQuits) {
  StartAt(0, 3);
  ASSERT_NO_FATAL_FAILURE(ReachMenu());
  ASSERT_FALSE(BackManager::Instance()->HaveAction());
  driver->PressBack();
  EXPECT_TRUE(Menu().Exit().isShow());
  driver->StepSeconds(0.5f);
  EXPECT_TRUE(PointerDriver::IsReachable(*PointerDriver::Find(Path("ExitPanel/Panel/No"))));
  // The panel counts as closed at once, but its object stays visible until the closing animation
  // ends. That is why isShow is read right after the key and IsShown half a second later.
  driver->PressBack();
  EXPECT_FALSE(Menu().Exit().isShow());
  driver->StepSeconds(0.5f);
  EXPECT_FALSE(PointerDriver::IsShown(Path("ExitPanel"))) << "hidden at the end of its animation";
  EXPECT_EQ(PageChanger::CurrentPage, PagesEnum::Home);

  driver->PressBack();
  TapWhenReady(Path("ExitPanel/Panel/No"));
  EXPECT_FALSE(Menu().Exit().isShow());
  driver->StepSeconds(0.5f);
  EXPECT_FALSE(engine::Application::IsQuitting());
  driver->PressBack();
  TapWhenReady(Path("ExitPanel/Panel/Yes"));
  EXPECT_TRUE(engine::Application::IsQuitting());
}

TEST_F(MainMenuPage, TheBackKeyOverTheDailyRewardOpensNoExitPanel) {
  StartAt(1, 3);  // past the first season: the reward is offered
  ASSERT_NO_FATAL_FAILURE(ReachMenu());
  BackKeyOverAnOffer([]() -> PageBehaviour& { return *DailyRewardPage::Instance(); },
                     "Canvas/Pages/DailyReward/Content/Panel/ExitBtn");
}

TEST_F(MainMenuPage, TheBackKeyOverTheRatingQuestionOpensNoExitPanel) {
  StartAt(0, 3);
  ASSERT_NO_FATAL_FAILURE(ReachMenu());
  BackKeyOverAnOffer(
      []() -> PageBehaviour& {
        // Nothing in this test brings the question up by itself, so it is shown by hand before it
        // is returned.
        RatePopUpController::Instance()->Show();
        return *RatePopUpController::Instance();
      },
      "Canvas/Pages/RatePopUp/Content/Panel/No");
}

TEST_F(MainMenuPage, TheBackKeyWithSettingsOpenOnlyHidesThem) {
  StartAt(0, 3);
  ASSERT_NO_FATAL_FAILURE(ReachMenu());
  TapWhenReady(Path("Buttons/Settings"));
  EXPECT_TRUE(SettingPopUpController::Instance()->show());
  driver->StepSeconds(1);
  // This one press must be used up by the settings: they close, the exit panel stays down and no
  // entry is left for the next press.
  driver->PressBack();
  EXPECT_FALSE(SettingPopUpController::Instance()->show());
  EXPECT_FALSE(Menu().Exit().isShow());
  EXPECT_FALSE(BackManager::Instance()->HaveAction());
}

TEST_F(MainMenuPage, EachButtonRecordsItsEventAndOpensItsPage) {
  StartAt(0, 3);
  ASSERT_NO_FATAL_FAILURE(ReachMenu());
  TapWhenReady(Path("Buttons/Shop"));
  EXPECT_EQ(PageChanger::CurrentPage, PagesEnum::Shop);
  driver->StepSeconds(1);
  driver->PressBack();
  EXPECT_EQ(PageChanger::CurrentPage, PagesEnum::Home);
  driver->StepSeconds(1);

  TapWhenReady(Path("Buttons/Rate"));
  // The whole list is compared, so a second link opened by the same tap would fail here too.
  EXPECT_EQ(test->Backend().OpenedUrls(), std::vector<std::string>{engine::Utf16ToUtf8(Database().Share.body)});

  TapWhenReady(Path("Buttons/Settings"));
  EXPECT_TRUE(SettingPopUpController::Instance()->show());
  TapWhenReady("Canvas/Pages/SettingsPopUp/Content/Panel/BackBtn");
  EXPECT_FALSE(SettingPopUpController::Instance()->show());
  driver->StepSeconds(1);

  TapWhenReady(Path("Play"));
  EXPECT_EQ(PageChanger::CurrentPage, PagesEnum::Map);
  // A single entry means that one step back leads from the map to the menu.
  EXPECT_EQ(BackManager::Instance()->ActionCount(), 1);
  driver->StepSeconds(1);
  TapWhenReady("Canvas/Pages/Map/Content/TopBar/BackBtn");
  EXPECT_EQ(PageChanger::CurrentPage, PagesEnum::Home);
  // Compared whole and in order: the ways back, by key or by BackBtn, must add no event of their
  // own.
  EXPECT_EQ(Clicks(), (std::vector<std::string>{"ClickedOn:MainMenu:Shop", "ClickedOn:MainMenu:Rate",
                                                "ClickedOn:MainMenu:Settings", "ClickedOn:MainMenu:Play"}));
}

TEST_F(MainMenuPage, OnTheFirstStartTheHandPointsAtPlayUntilItIsPressed) {
  ASSERT_NO_FATAL_FAILURE(ReachMenu());
  engine::SceneObject& play = Menu().PlayButton()->GameObject();
  EXPECT_TRUE(Tutorial().HandShown());
  EXPECT_TRUE(Tutorial().Dimmed());
  // The hand moves Play itself into the tutorial layer, which keeps it in reach while the other
  // buttons lie under the dimmer. Its place in the menu has to be restored afterwards.
  EXPECT_EQ(play.Parent(), &Tutorial().TutorialLayer()->Owner());
  EXPECT_FALSE(PointerDriver::IsReachable(*PointerDriver::Find(Path("Buttons/Shop")))) << "under the dimmer";

  ASSERT_TRUE(driver->Tap(play)) << driver->LastProblem();
  EXPECT_EQ(play.Parent(), PointerDriver::Find("Canvas/Pages/MainMenu/Content")) << "back in the menu";
  EXPECT_EQ(PageChanger::CurrentPage, PagesEnum::Map);
  // The map takes the hand over at its first season.
  driver->StepSeconds(1);
  EXPECT_TRUE(Tutorial().HandShown());
  EXPECT_EQ(&Tutorial().TutorialButton()->Owner(), &MapPageController::Instance()->SeasonButtons()[0]->GameObject());
}

// Leaving the menu or covering it with the exit panel ends the hand; it comes back on the next show.
TEST_F(MainMenuPage, TheHandGoesWhereverThePlayerLeavesAndComesBackLater) {
  ASSERT_NO_FATAL_FAILURE(ReachMenu());
  engine::SceneObject& play = Menu().PlayButton()->GameObject();
  engine::SceneObject* content = PointerDriver::Find("Canvas/Pages/MainMenu/Content");
  // The exit panel covers the menu, so the hand must end and give Play back to its old parent
  // first.
  driver->PressBack();
  EXPECT_FALSE(Tutorial().HandShown());
  EXPECT_FALSE(Tutorial().Dimmed());
  EXPECT_EQ(play.Parent(), content);
  TapWhenReady(Path("ExitPanel/Panel/No"));
  driver->StepSeconds(1);
  EXPECT_TRUE(Tutorial().HandShown()) << "the player stays: the hand again";
  EXPECT_EQ(play.Parent(), &Tutorial().TutorialLayer()->Owner());

  // Back from the map (its dimmer leaves only the first season in reach): the map's hand ends and
  // the menu's starts again.
  ASSERT_TRUE(driver->Tap(play));
  driver->StepSeconds(1);
  driver->PressBack();
  EXPECT_EQ(PageChanger::CurrentPage, PagesEnum::Home);
  // The map had borrowed its first season's button for the hand; leaving by the back key must
  // return it to the path just as a tap does.
  EXPECT_EQ(MapPageController::Instance()->SeasonButtons()[0]->GameObject().Parent()->Name(), "Seasons");
  driver->StepSeconds(1);
  EXPECT_TRUE(Tutorial().HandShown());
  EXPECT_EQ(play.Parent(), &Tutorial().TutorialLayer()->Owner());
}

}  // namespace
