/*
 * Plays real levels through the game page and checks its title, hints, coin counter, extra-word
 * button and the pages it opens. The fixture opens a level first and then keeps the page
 * controller, while the board, the progress and the back stack are read from their shared
 * instances. Several tests trace the answers with autoPlayer, wait for the result page, take it
 * and open the next level, in that order. The last two tests act in the gap between the final
 * answer and the result, where an open page and the level's end meet.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/FeroltGameManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Utf.h"
#include "engine/ui/TextLabel.h"
#include "frame/BackManager.h"
#include "screens/ExtraWordPopUpController.h"
#include "screens/GamePageController.h"
#include "screens/MapPageController.h"
#include "screens/PausePopUpController.h"
#include "screens/ResultPageController.h"
#include "screens/SelectLevelPageController.h"
#include "screens/ShopPageController.h"
#include "support/GameScenario.h"

using namespace TavroWordGame;

namespace {

// The game page over a level without a tutorial (season 0, level 2), opened from the level list.
class GamePage : public GameScenario {
 protected:
  // The page pointer is fetched after the level is open. A failure in OpenLevelAt ends SetUp
  // before that and leaves page null.
  void SetUp() override {
    GameScenario::SetUp();
    ASSERT_NO_FATAL_FAILURE(OpenLevelAt(0, 2));
    page = GamePageController::Instance();
  }

  static std::string Path(const char* control) { return std::string(GamePath) + control; }
  // Moves the balance by the difference: from 120 coins, SetCoins(50) adds -70. The page's counter
  // is not told, so tests that read it call UpdateCoin afterwards.
  void SetCoins(int32_t coins) { Database().CurrencyProfile.Coin.AddValue(coins - Coins()); }
  std::string ShownCoins() {
    return engine::Utf16ToUtf8(PointerDriver::Find(Path("CoinPanel/Count"))->GetComponent<engine::TextLabel>()->Text());
  }
  std::string ExtraWordButtonState() {
    return PointerDriver::Find(Path("ExtraWordButton"))->GetComponent<engine::Animator>()->CurrentState();
  }
  // The first letter of the first answer, where the first hint puts it.
  std::u16string FirstHintCell() {
    // Answers run from right to left, so letter 0 sits in the last column: a four-letter answer
    // has it in column 3 of row 0.
    const FeroltGameManager& board = *FeroltGameManager::Instance();
    const std::u16string& first = board.levelData()->answers[0];
    return board.Layout().Label(0, first.size() - 1)->Text();
  }

  GamePageController* page = nullptr;
};

// Read from the right: the season's name, a Persian comma, the word for level and its number.
TEST_F(GamePage, TheTitleNamesTheSeasonAndTheLevel) {
  // Finds the label again at each call, so the same lambda reads the title of the first level and
  // of the next one.
  const auto title = [] { return PointerDriver::Find(Path("LevelTitle"))->GetComponent<engine::TextLabel>()->Text(); };
  // The letters are ready-shaped presentation forms in visual order, so the word's last letter
  // comes first in the string.
  const std::u16string levelWord = u"\uFEEA\uFEE0\uFEA3\uFEAE\uFEE3";
  const SeasonGameClass& season = Progress().Seasons[0];
  // In memory the order is the reverse of the reading order: number, word, comma, season name.
  EXPECT_EQ(title(), season.Levels[2].name + u" " + levelWord + u" \u060C" + season.name);

  const LevelDataClass& level = *FeroltGameManager::Instance()->levelData();
  for (size_t row = 0; row < level.answers.size(); ++row) ASSERT_TRUE(autoPlayer->TraceAnswer(level, row));
  // The result does not come with the last answer but after a delay, so the test waits up to 6 s
  // for it.
  ASSERT_TRUE(driver->StepUntil([] { return ResultPageController::Instance()->show(); }, 6));
  ASSERT_TRUE(autoPlayer->TakeResult()) << autoPlayer->Problem();
  ASSERT_TRUE(autoPlayer->OpenCurrentLevel()) << autoPlayer->Problem();
  EXPECT_EQ(title(), season.Levels[3].name + u" " + levelWord + u" \u060C" + season.name);
}

TEST_F(GamePage, AHintCostsItsPriceOrOpensTheShop) {
  struct Case {
    int32_t belowPrice;  // coins short of the price
    bool given;
  };
  // The order matters: one coin short comes first and must leave the cell untouched and the shop
  // closed, because the second case presses the same button for the same first letter. With a
  // price of p, the cases start from p - 1 and p coins, the two sides of the limit.
  for (const Case c : {Case{1, false}, Case{0, true}}) {
    SCOPED_TRACE(c.belowPrice);
    const int32_t coins = page->HintPrice() - c.belowPrice;
    SetCoins(coins);
    // Brings the counter in line with the balance that SetCoins has just changed.
    page->UpdateCoin(false);
    // Counts taken before the press let the checks below look at what this press added, not at
    // what the earlier case left.
    const size_t clicksBefore = Clicks().size();
    const int backActions = BackManager::Instance()->ActionCount();
    const std::u16string cellBefore = FirstHintCell();

    TapWhenReady(Path("HintButton"));
    driver->StepSeconds(0.5f);

    const std::vector<std::string> clicks = Clicks();
    ASSERT_GE(clicks.size(), clicksBefore + 1);
    EXPECT_EQ(clicks[clicksBefore], "ClickedOn:Game:Hint") << "every press is counted";
    if (c.given) {
      // The balance was exactly the price, so paying leaves zero.
      EXPECT_EQ(Coins(), 0);
      EXPECT_EQ(ShownCoins(), "0") << "the counter counts down to the balance";
      EXPECT_EQ(FirstHintCell(), std::u16string(1, FeroltGameManager::Instance()->levelData()->answers[0][0]));
      EXPECT_FALSE(ShopPageController::Instance()->show());
      EXPECT_EQ(clicks.size(), clicksBefore + 1);
    } else {
      EXPECT_EQ(Coins(), coins) << "nothing is charged";
      EXPECT_EQ(FirstHintCell(), cellBefore) << "no letter is revealed";
      EXPECT_TRUE(ShopPageController::Instance()->show());
      // A refused hint records two events, the hint press and then the shop, in this order.
      ASSERT_EQ(clicks.size(), clicksBefore + 2);
      EXPECT_EQ(clicks[clicksBefore + 1], "ClickedOn:Game:Shop");
      // The open shop adds one action to the back stack, and that action is what PressBack uses
      // next.
      EXPECT_EQ(BackManager::Instance()->ActionCount(), backActions + 1);
      driver->PressBack();
      EXPECT_FALSE(ShopPageController::Instance()->show()) << "the back key closes the shop";
    }
  }
}

TEST_F(GamePage, TwoQuickHintsCountToTheFinalBalance) {
  SetCoins(1000);
  page->UpdateCoin(false);
  TapWhenReady(Path("HintButton"));
  // Tapped straight after the first hint, while the counter may still be counting down. The second
  // count must end at the balance after both payments, not at 1000 minus one price.
  ASSERT_TRUE(driver->Tap(Path("HintButton")));
  const int32_t expected = 1000 - 2 * page->HintPrice();
  EXPECT_EQ(Coins(), expected);
  driver->StepSeconds(1);
  EXPECT_EQ(ShownCoins(), std::to_string(expected));
}

TEST_F(GamePage, TheExtraWordButtonShowsWhetherTheRewardIsReady) {
  driver->StepSeconds(1);
  EXPECT_EQ(ExtraWordButtonState(), GamePageController::NullState);
  page->ExtraWordEffect();
  EXPECT_EQ(ExtraWordButtonState(), GamePageController::ShakeState) << "a new extra word, the reward not ready";

  // Adds values until the reward reports itself ready, so the test does not depend on how many it
  // takes.
  ExtraWordRewardClass& reward = Progress().ExtraWordReward;
  while (!reward.RewardReady()) reward.AddValue();
  page->ExtraWordEffect();
  EXPECT_EQ(ExtraWordButtonState(), GamePageController::IdleState) << "ready: the button stays in its ready state";

  // Opened and closed with the back key, the button is evaluated again.
  TapWhenReady(Path("ExtraWordButton"));
  ASSERT_TRUE(driver->StepUntil([] { return ExtraWordPopUpController::Instance()->show(); }, 1));
  // Collected behind the open pop-up, so the button can learn of it from the evaluation that
  // follows the closing.
  reward.GetReward();
  driver->StepSeconds(1);
  driver->PressBack();
  EXPECT_FALSE(ExtraWordPopUpController::Instance()->show());
  // The expected state is asked from the reward itself, as progress left after collecting may make
  // it ready again.
  EXPECT_EQ(ExtraWordButtonState(),
            reward.RewardReady() ? GamePageController::IdleState : GamePageController::NullState);
  EXPECT_EQ(Clicks().back(), "ClickedOn:Game:ExtraWord");

  // Shown again with the reward ready: "Idle".
  while (!reward.RewardReady()) reward.AddValue();
  // Goes through PageChanger without a tap, so the state must come from the page's own show and
  // not from ExtraWordEffect.
  PageChanger::ChangePage(PagesEnum::Game);
  EXPECT_EQ(ExtraWordButtonState(), GamePageController::IdleState);
}

TEST_F(GamePage, PauseShopAndInviteRecordTheirEvents) {
  TapWhenReady(Path("PauseButton"));
  EXPECT_EQ(Clicks().back(), "ClickedOn:Game:PauseGame");
  TapWhenReady("Canvas/Pages/PausePopUp/Content/Panel/Resume");
  EXPECT_EQ(Clicks().back(), "ClickedOn:PausePopUp:Resume");
  // Resume has to remove the pause pop-up's back action along with the pop-up.
  EXPECT_FALSE(BackManager::Instance()->HaveAction());

  TapWhenReady(Path("ShopButton"));
  EXPECT_EQ(Clicks().back(), "ClickedOn:Game:Shop");
  EXPECT_TRUE(ShopPageController::Instance()->show());
  TapWhenReady("Canvas/Pages/Shop/Content/BackBtn");
  EXPECT_FALSE(ShopPageController::Instance()->show());

  driver->StepSeconds(1);
  TapWhenReady(Path("InviteButton"));
  EXPECT_EQ(Clicks().back(), "ClickedOn:Game:Invite");
}

// A quick player opens a page in the moment between the last answer and the result. The level's end
// closes it, the back stack stays empty while the result is up, and in the next level the page opens
// (and closes with the back key) as before.
TEST_F(GamePage, APageOpenAtTheLevelsEndClosesAndOpensAgainInTheNextLevel) {
  // The page is held as a function, so the controller is looked up at each use instead of once
  // when the table is built.
  struct Case {
    const char* button;
    PageBehaviour* (*page)();
  };
  const Case cases[] = {
      {"ShopButton", []() -> PageBehaviour* { return ShopPageController::Instance(); }},
      {"PauseButton", []() -> PageBehaviour* { return PausePopUpController::Instance(); }},
      {"ExtraWordButton", []() -> PageBehaviour* { return ExtraWordPopUpController::Instance(); }},
  };
  SetCoins(0);  // no hint in the way: the shop stays the shop
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Read anew in each pass, because every case ends in the level after the one it began in.
    const LevelDataClass& level = *FeroltGameManager::Instance()->levelData();
    for (size_t row = 0; row < level.answers.size(); ++row) ASSERT_TRUE(autoPlayer->TraceAnswer(level, row));
    // Makes sure that the tap below still falls in the gap. With the result already up, the case
    // would test something else.
    ASSERT_FALSE(ResultPageController::Instance()->show());
    TapWhenReady(Path(c.button));
    ASSERT_TRUE(c.page()->show());

    ASSERT_TRUE(driver->StepUntil([] { return ResultPageController::Instance()->show(); }, 6));
    // Checked frame by frame for about a second, so that a page or back action that comes back for
    // a single frame is caught too.
    for (int frame = 0; frame < 60; ++frame) {
      ASSERT_FALSE(c.page()->show()) << "frame " << frame;
      ASSERT_FALSE(BackManager::Instance()->HaveAction()) << "frame " << frame;
      driver->Step();
    }
    ASSERT_TRUE(autoPlayer->TakeResult()) << autoPlayer->Problem();
    ASSERT_TRUE(autoPlayer->OpenCurrentLevel()) << autoPlayer->Problem();
    // The next level may bring a tutorial, whose message and guided steps have to be finished
    // before the page's button can be pressed freely.
    ASSERT_TRUE(autoPlayer->CloseTutorialMessage()) << autoPlayer->Problem();
    ASSERT_TRUE(autoPlayer->FollowTutorial()) << autoPlayer->Problem();
    EXPECT_FALSE(c.page()->show());

    TapWhenReady(Path(c.button));
    EXPECT_TRUE(c.page()->show()) << "the page opens again";
    driver->StepSeconds(1);
    // The page's own action alone: none left over from the level list, which was left at once.
    EXPECT_EQ(BackManager::Instance()->ActionCount(), 1);
    driver->PressBack();
    ASSERT_TRUE(driver->StepUntil([&] { return !c.page()->show(); }, 2)) << "and closes with the back key";
    // Lets the closing finish before the next case starts to trace answers.
    driver->StepSeconds(1);
  }
}

// A wandering player leaves for the level list between the last answer and the result: the result
// comes over the map, the list under it closes, and Next level lists the season again.
TEST_F(GamePage, ALevelLeftForTheListJustBeforeItsEndShowsTheResultOverTheMap) {
  const LevelDataClass& level = *FeroltGameManager::Instance()->levelData();
  for (size_t row = 0; row < level.answers.size(); ++row) ASSERT_TRUE(autoPlayer->TraceAnswer(level, row));
  // Pause and then the level list, both within the delay before the result. The level already
  // counts as solved and its end still has to arrive.
  TapWhenReady(Path("PauseButton"));
  TapWhenReady("Canvas/Pages/PausePopUp/Content/Panel/SelectLevel");
  ASSERT_TRUE(driver->StepUntil([] { return ResultPageController::Instance()->show(); }, 6));
  driver->StepSeconds(1);
  EXPECT_EQ(PageChanger::CurrentPage, PagesEnum::Map);
  EXPECT_TRUE(MapPageController::Instance()->show());
  EXPECT_FALSE(SelectLevelPageController::Instance()->show());
  EXPECT_FALSE(BackManager::Instance()->HaveAction());
  ASSERT_TRUE(autoPlayer->TakeResult()) << autoPlayer->Problem();
  ASSERT_TRUE(autoPlayer->OpenCurrentLevel()) << autoPlayer->Problem();
  // The level was finished although the player had left it, so progress has moved from level 2 to
  // level 3.
  EXPECT_EQ(Current(), (std::pair<int32_t, int32_t>{0, 3}));
}

}  // namespace
