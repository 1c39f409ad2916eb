/*
 * Opens the pause pop-up over a running level and tries the ways out of it: the back key, the two
 * resuming controls, the level list and the home button. SetUp has already pressed the pause
 * button, so a test body begins with a tap or with stepped time. The outcome is read from the
 * pop-up's shown flag together with the current page, the pending back actions or the last logged
 * click.
 */
#include <gtest/gtest.h>

#include <string>

#include "frame/BackManager.h"
#include "screens/PausePopUpController.h"
#include "screens/SelectLevelPageController.h"
#include "support/GameScenario.h"

using namespace TavroWordGame;

namespace {

constexpr const char* kPanel = "Canvas/Pages/PausePopUp/Content/Panel/";

// The pause pop-up over a level without a tutorial, opened with the game page's pause button.
class PausePopUp : public GameScenario {
 protected:
  void SetUp() override {
    GameScenario::SetUp();
    // A fatal assertion inside a helper only leaves that helper. The wrapper makes SetUp stop too,
    // so the pause button is not tapped over a level that failed to open.
    ASSERT_NO_FATAL_FAILURE(OpenLevelAt(0, 2));
    TapWhenReady(std::string(GamePath) + "PauseButton");
  }
  static std::string Path(const char* control) { return std::string(kPanel) + control; }
  PausePopUpController& Pause() { return *PausePopUpController::Instance(); }
};

TEST_F(PausePopUp, OnceShownTheBackKeyOnlyHidesIt) {
  driver->StepSeconds(1);
  EXPECT_EQ(BackManager::Instance()->ActionCount(), 1);
  driver->PressBack();
  EXPECT_FALSE(Pause().show());
  EXPECT_EQ(PageChanger::CurrentPage, PagesEnum::Game);
}

TEST_F(PausePopUp, ResumeAndItsBackButtonReturnToTheLevel) {
  for (const char* control : {"Resume", "BackBtn"}) {
    SCOPED_TRACE(control);
    // SetUp leaves the pop-up open for "Resume"; the pass for "BackBtn" has to open it again. Both
    // controls are expected to log the same click.
    if (!Pause().show()) TapWhenReady(std::string(GamePath) + "PauseButton");
    TapWhenReady(Path(control));
    EXPECT_FALSE(Pause().show());
    EXPECT_FALSE(BackManager::Instance()->HaveAction());
    EXPECT_EQ(Clicks().back(), "ClickedOn:PausePopUp:Resume");
    driver->StepSeconds(1);
  }
}

TEST_F(PausePopUp, TheLevelListShowsTheSeasonOverTheMap) {
  TapWhenReady(Path("SelectLevel"));
  EXPECT_FALSE(Pause().show());
  EXPECT_EQ(PageChanger::CurrentPage, PagesEnum::Map);
  EXPECT_TRUE(SelectLevelPageController::Instance()->show());
  EXPECT_EQ(SelectLevelPageController::Instance()->SeasonNow(), 0);
  EXPECT_EQ(Clicks().back(), "ClickedOn:PausePopUp:SelectLevel");
  driver->StepSeconds(0.1f);
  // The first back key hides the list, the second goes home.
  ASSERT_EQ(BackManager::Instance()->ActionCount(), 2);
  driver->PressBack();
  EXPECT_FALSE(SelectLevelPageController::Instance()->show());
  driver->PressBack();
  EXPECT_EQ(PageChanger::CurrentPage, PagesEnum::Home);
}

TEST_F(PausePopUp, HomeLeavesTheLevel) {
  TapWhenReady(Path("Home"));
  EXPECT_FALSE(Pause().show());
  EXPECT_EQ(PageChanger::CurrentPage, PagesEnum::Home);
  EXPECT_EQ(Clicks().back(), "ClickedOn:PausePopUp:Home");
  EXPECT_EQ(Current(), std::make_pair(0, 2));
}

}  // namespace
