/*
 * Plays the game through its interface and checks that progress, coins, tutorials and the click
 * log agree at every step. The first test goes through levels 0 to 5 by hand, keeping its own
 * running totals of coins and clicks to compare with the game, then replays level 0 to see that
 * nothing is paid twice. The second lets the auto player cross a season's end and checks the
 * payment and the printed report. Both tests need Start before they read Coins or Progress.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "board/FeroltGameManager.h"
#include "board/TutorialManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "screens/ExtraWordPopUpController.h"
#include "screens/GamePageController.h"
#include "screens/RatePopUpController.h"
#include "screens/ResultPageController.h"
#include "screens/SelectLevelPageController.h"
#include "screens/TutorialMessagePopUp.h"
#include "support/GameScenario.h"

using namespace TavroWordGame;

namespace {

class PlaySeason : public GameScenario {
 protected:
  TutorialManager& Tutorial() { return *TutorialManager::Instance(); }
  FeroltGameManager& Board() { return *FeroltGameManager::Instance(); }
  // The parent is reached through InviteButton, which the tutorials here leave in place, so it can
  // be compared with a lifted button's parent after the tap.
  engine::SceneObject* InviteParent() { return PointerDriver::Find(std::string(GamePath) + "InviteButton")->Parent(); }

  // The button a tutorial lifted onto its layer, once the hand points at it.
  engine::SceneObject* WaitForLiftedButton() {
    // Looked up anew on every step, so the pointer returned comes from the same step in which the
    // hand was shown. A timeout gives null even if a button was already on the layer.
    engine::SceneObject* lifted = nullptr;
    const bool shown = driver->StepUntil(
        [&] {
          engine::Transform* layer = Tutorial().TutorialLayer();
          lifted = layer->ChildCount() > 0 ? &layer->Child(0)->Owner() : nullptr;
          return lifted && Tutorial().HandShown();
        },
        3);
    return shown ? lifted : nullptr;
  }

  // Checks the live position and the saved one, since either could advance without the other. The
  // default of -1 makes a missing key fail, as no expected value is negative.
  void ExpectStoredProgress(int32_t season, int32_t level, int32_t coins) {
    EXPECT_EQ(Current(), std::make_pair(season, level));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SeasonsProfile::SeasonIndexKEY, -1), season);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SeasonsProfile::LevelIndexKEY, -1), level);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Database().CurrencyProfile.Coin.KEY(), -1), coins);
  }
};

// Season 0 from its first level to its sixth, with every tutorial, through the interface only.
TEST_F(PlaySeason, FirstSixLevelsPayOpenAndTeach) {
  Start();
  const SeasonGameClass& season = Progress().Seasons.at(0);
  const int32_t hintPrice = GamePageController::Instance()->HintPrice();
  int32_t coins = Coins();
  // The expected click log, extended right where each click happens; its order matters because it
  // is compared as a whole after the loop.
  std::vector<std::string> clicks;

  for (int32_t level = 0; level <= 5; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const LevelDataClass& data = season.Levels.at(static_cast<size_t>(level));
    ASSERT_TRUE(autoPlayer->OpenCurrentLevel()) << autoPlayer->Problem();
    clicks.push_back("ClickedOn:SelectLevel:OpenLevel_" + std::to_string(level));
    ASSERT_EQ(Board().levelData(), &data);

    const bool teaches = level == 0 || level == 1 || level == 4;
    ASSERT_EQ(!data.msgTutorial.empty(), teaches) << "the shipped content teaches on levels 0, 1 and 4";
    // The result is compared with teaches, so on levels 2, 3 and 5 the wait has to run out, which
    // shows that no message came up.
    EXPECT_EQ(driver->StepUntil([] { return TutorialMessagePopUp::Instance()->show(); }, 2), teaches);
    // Called on every level, so it must also succeed when there is no message to close.
    ASSERT_TRUE(autoPlayer->CloseTutorialMessage()) << autoPlayer->Problem();

    if (level == 0) {
      EXPECT_TRUE(Tutorial().HandShown());
      EXPECT_EQ(Tutorial().HandState(), TutorialManager::ShowAnswer);
      EXPECT_FALSE(Tutorial().Dimmed());
      // The first answer found ends the tracing tutorial.
      ASSERT_TRUE(autoPlayer->TraceAnswer(data, 0)) << autoPlayer->Problem();
      EXPECT_FALSE(Tutorial().HandShown());
    } else if (level == 1 || level == 4) {
      engine::SceneObject* lifted = WaitForLiftedButton();
      ASSERT_NE(lifted, nullptr);
      EXPECT_TRUE(Tutorial().Dimmed());
      EXPECT_EQ(Tutorial().HandState(), TutorialManager::Scale);
      const bool hint = level == 1;
      // Compares addresses: the tutorial has to lift the very button of the board, not a copy of
      // it.
      EXPECT_EQ(lifted, &(hint ? Board().hintAnimator : Board().extraWordBoxAnimator)->GameObject());
      ASSERT_TRUE(driver->Tap(*lifted)) << driver->LastProblem();
      clicks.push_back(hint ? "ClickedOn:Game:Hint" : "ClickedOn:Game:ExtraWord");
      // The hint is paid for even when the tutorial asks for it; opening the extra words on level
      // 4 leaves the coins alone.
      if (hint) coins -= hintPrice;
      EXPECT_EQ(lifted->Parent(), InviteParent()) << "the button is back in its place";
      // The button comes back as the last child: with 5 children its index is 4.
      EXPECT_EQ(lifted->SiblingIndex(), static_cast<int>(InviteParent()->ChildCount()) - 1);
      EXPECT_FALSE(Tutorial().Dimmed());
      EXPECT_FALSE(Tutorial().HandShown());
      EXPECT_EQ(Coins(), coins);
      if (!hint) {
        ASSERT_TRUE(driver->StepUntil([] { return ExtraWordPopUpController::Instance()->show(); }, 1));
        // The pop-up has to be gone before the answers are traced on the board behind it.
        TapWhenReady(AutoPlayer::ExtraWordBackPath);
        ASSERT_TRUE(driver->StepUntil([] { return !ExtraWordPopUpController::Instance()->show(); }, 2));
      }
    } else {
      EXPECT_FALSE(Tutorial().HandShown());
      EXPECT_FALSE(Tutorial().Dimmed());
    }

    // On level 0 one answer has already been traced by now, so this finds the rest.
    FindAllAnswers();
    ASSERT_TRUE(autoPlayer->TakeResult()) << autoPlayer->Problem();
    clicks.push_back("ClickedOn:ResultScreen:NextLevel");
    coins += data.rewardCoin;
    // Finishing level 5 stores level 6, which is the position the replay below must leave
    // untouched.
    ExpectStoredProgress(0, level + 1, coins);
    EXPECT_EQ(Coins(), coins);
    // The fourth exit from a result asks for a rating; the player answers No.
    EXPECT_EQ(RatePopUpController::Instance()->show(), level == 3);
  }
  // Compared before the replay, whose clicks are not in the list.
  EXPECT_EQ(Clicks(), clicks);

  // Replaying the first level shows its message again, but no hand, and pays nothing.
  OpenLevelFromList(0);
  ASSERT_TRUE(driver->StepUntil([] { return TutorialMessagePopUp::Instance()->show(); }, 2));
  ASSERT_TRUE(autoPlayer->CloseTutorialMessage()) << autoPlayer->Problem();
  // Gives a hand time to appear, so that its absence means something.
  driver->StepSeconds(1);
  EXPECT_FALSE(Tutorial().HandShown());
  EXPECT_FALSE(Tutorial().Dimmed());
  FindAllAnswers();
  EXPECT_FALSE(PointerDriver::IsShown("Canvas/Pages/ResultScreen/Content/Panel/Reward"));
  ASSERT_TRUE(autoPlayer->TakeResult()) << autoPlayer->Problem();
  // Still level 6 with the same coins: the replay neither moved the player back to level 1 nor
  // paid again.
  ExpectStoredProgress(0, 6, coins);
}

// What --autoplay prints, over a season's end: the bonus of the season is paid with its last level.
TEST_F(PlaySeason, AutoPlayCrossesIntoTheNextSeason) {
  StartAt(0, 18);
  Start();
  const int32_t coins = Coins();
  const SeasonGameClass& first = Progress().Seasons.at(0);
  // Three levels from 0/18 are 18 and 19 of season 0, then level 0 of season 1, which leaves the
  // player at 1/1.
  ASSERT_TRUE(autoPlayer->Play(3)) << autoPlayer->Problem();
  const int32_t paid = first.Levels.at(18).rewardCoin + first.Levels.at(19).rewardCoin + first.rewardCoin +
                       Progress().Seasons.at(1).Levels.at(0).rewardCoin;
  EXPECT_EQ(Coins(), coins + paid);
  EXPECT_EQ(Current(), std::make_pair(1, 1));
  const std::string printed = played.str();
  EXPECT_NE(printed.find("season 0, level 18: "), std::string::npos) << printed;
  EXPECT_NE(printed.find("season 0, level 19: "), std::string::npos) << printed;
  // The total printed for the last level must already hold all three level rewards and the
  // season's bonus.
  EXPECT_NE(printed.find("season 1, level 0: " + std::to_string(Progress().Seasons[1].Levels[0].answers.size()) +
                         " answers, " + std::to_string(coins + paid) + " coins"),
            std::string::npos)
      << printed;
}

}  // namespace
