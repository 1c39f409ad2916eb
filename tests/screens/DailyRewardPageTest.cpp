/*
 * Takes the daily reward page through its offer, payment, refusal and return, checking the coins
 * and what PlayerPrefs holds after each. The fixture puts the player where the reward is due, and
 * each test launches the game itself. A day passes by moving the recorded reward time back 24
 * hours. The offer comes up when the menu shows, so the tests leave for the map and return to get
 * a new one.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/base/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/TextLabel.h"
#include "screens/DailyRewardPage.h"
#include "screens/MainMenuPageController.h"
#include "support/GameScenario.h"

using namespace TavroWordGame;

namespace {

constexpr const char* kPanel = "Canvas/Pages/DailyReward/Content/Panel/";

// A returning player past the first season opens the game: the main menu offers the daily reward.
class DailyReward : public GameScenario {
 protected:
  // The place is set but the game is not launched, so a test can still choose another with its own
  // StartAt before Launch.
  void SetUp() override {
    GameScenario::SetUp();
    StartAt(1, 0);
  }
  DailyRewardPage& Page() { return *DailyRewardPage::Instance(); }
  DailyRewardClass& Record() { return Database().DailyReward; }
  // Waits up to four seconds for the page and is false if it never shows. To check that there is
  // no offer, the tests let time pass and read show() directly.
  bool Offered() {
    return driver->StepUntil([&] { return Page().show(); }, 4);
  }
  int ShownBoxes() {
    int shown = 0;
    // Adds one for each box in view, so it tells how many are shown but not which.
    for (int i = 0; i < 3; ++i) shown += PointerDriver::IsShown(std::string(kPanel) + "Boxes/Box" + std::to_string(i));
    return shown;
  }
  std::u16string RewardText() {
    return PointerDriver::Find(std::string(kPanel) + "Reward/Count")->GetComponent<engine::TextLabel>()->Text();
  }
  // Leaves the menu for the map and comes back, as a player does; the menu shows again.
  void ReturnToTheMenu() {
    TapWhenReady("Canvas/Pages/MainMenu/Content/Play");
    driver->StepSeconds(1);
    driver->PressBack();
    ASSERT_TRUE(driver->StepUntil([] { return MainMenuPageController::Instance()->show(); }, 2));
  }
};

TEST_F(DailyReward, ThreeDaysInARowShowOneTwoAndThreeBoxesAndTheFourthOneAgain) {
  Launch();
  const std::vector<int32_t>& rewards = Page().RewardsByBoxes();
  ASSERT_GE(rewards.size(), 3u);
  // The fourth round expects one box again: the count wraps after three.
  for (const int boxes : {1, 2, 3, 1}) {
    SCOPED_TRACE(boxes);
    ASSERT_TRUE(Offered());
    driver->StepSeconds(1);
    EXPECT_EQ(ShownBoxes(), boxes);
    const int32_t reward = rewards[static_cast<size_t>(boxes - 1)];
    EXPECT_EQ(RewardText(), engine::U16(std::to_string(reward)));
    const int32_t before = Coins();
    TapWhenReady(std::string(kPanel) + "OkBtn");
    EXPECT_EQ(Coins(), before + reward);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Currency_Coin"), before + reward);
    // What is stored is already the next offer's count: 1 gives 2, 2 gives 3, and 3 gives 3 % 3 +
    // 1 = 1.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("DailyReward_BoxCount"), boxes % 3 + 1);
    EXPECT_EQ(engine::PlayerPrefs::GetString("WheelOfFortune_LastTurnTime"), Record().lastRewardTime.ToString());
    driver->StepSeconds(1);
    EXPECT_FALSE(Page().show());
    ASSERT_NO_FATAL_FAILURE(ReturnToTheMenu());
    driver->StepSeconds(1);
    EXPECT_FALSE(Page().show()) << "taken: not due until the period has passed";
    // A day later.
    Record().lastRewardTime = Record().lastRewardTime - std::chrono::hours(24);
    // The menu is already up, and moving the time back does not open the page by itself; showing
    // the menu again does.
    ASSERT_NO_FATAL_FAILURE(ReturnToTheMenu());
  }
}

TEST_F(DailyReward, ClosingItPaysNothingAndItIsOfferedAgainOnTheNextShowOfTheMenu) {
  Launch();
  ASSERT_TRUE(Offered());
  const int32_t before = Coins();
  TapWhenReady(std::string(kPanel) + "ExitBtn");
  driver->StepSeconds(1);
  EXPECT_FALSE(Page().show());
  EXPECT_EQ(Coins(), before);
  // Neither the time nor the box count is written on closing, which is why the next offer is still
  // due and still has one box.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("WheelOfFortune_LastTurnTime"));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("DailyReward_BoxCount"));
  ASSERT_NO_FATAL_FAILURE(ReturnToTheMenu());
  EXPECT_TRUE(Offered());
  EXPECT_EQ(ShownBoxes(), 1);
}

// A double-click, or a second tap while the page fades out: one reward, one box along.
TEST_F(DailyReward, ASecondTapOnOkWhileThePageFadesOutPaysNothing) {
  Launch();
  ASSERT_TRUE(Offered());
  driver->StepSeconds(1);
  const int32_t before = Coins();
  const std::string ok = std::string(kPanel) + "OkBtn";
  engine::LogCapture log;
  TapWhenReady(ok);
  // Two more taps, 3 and then 33 frames after the first. Each must land, or the test would pass
  // without having tried a second tap.
  for (const int frames : {3, 30}) {
    driver->Step(frames);
    ASSERT_TRUE(driver->Tap(ok)) << "the tap reaches the fading page: " << driver->LastProblem();
  }
  driver->StepSeconds(1);
  EXPECT_EQ(Coins(), before + Page().RewardsByBoxes().at(0));
  // One step on from 1. Had all three taps counted, it would have gone 2, 3 and back to 1.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("DailyReward_BoxCount"), 2);
  // The coins alone could not tell a tap the page ignored from one refused as not due; the log
  // can.
  EXPECT_FALSE(log.Contains("the daily reward is not due")) << "the hidden page does not even ask";
}

TEST_F(DailyReward, IsNotOfferedInTheFirstSeason) {
  StartAt(0, 4);
  Launch();
  ASSERT_TRUE(driver->StepUntil([] { return MainMenuPageController::Instance()->show(); }, 4));
  // The page may come up a little after the menu, so its absence is checked only after a pause.
  driver->StepSeconds(1.5f);
  EXPECT_FALSE(Page().show());
}

}  // namespace
