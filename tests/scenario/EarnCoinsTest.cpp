#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "screens/DailyRewardPage.h"
#include "screens/FreeCoinPopUpController.h"
#include "screens/GamePageController.h"
#include "screens/MainMenuPageController.h"
#include "screens/ShopPageController.h"
#include "services/sandbox/SandboxAds.h"
#include "services/sandbox/SandboxServices.h"
#include "services/sandbox/SandboxStore.h"
#include "support/GameScenario.h"

using namespace TavroWordGame;

namespace {

constexpr const char* kMenu = "Canvas/Pages/MainMenu/Content/";
constexpr const char* kShop = "Canvas/Pages/Shop/Content/";

// A player of the second season who has spent everything on hints earns coins back in every way the
// game offers, one after another, and spends them again; all through the interface.
class EarnCoins : public GameScenario {
 protected:
  void PressHint() { TapWhenReady(std::string(GamePath) + "HintButton"); }
  // Spends hints while the balance affords one; the hints are paid, so the board took each of them.
  void SpendEveryCoinOnHints() {
    const int32_t price = GamePageController::Instance()->HintPrice();
    while (Coins() >= price) {
      const int32_t before = Coins();
      PressHint();
      ASSERT_EQ(Coins(), before - price) << "a hint is paid for";
      driver->StepSeconds(0.5f);
    }
  }
  void BackToTheLevel() {
    ASSERT_TRUE(autoPlayer->OpenCurrentLevel()) << autoPlayer->Problem();
    driver->StepSeconds(1);
  }
  void GoHome() {
    TapWhenReady(std::string(GamePath) + "PauseButton");
    TapWhenReady("Canvas/Pages/PausePopUp/Content/Panel/Home");
    ASSERT_TRUE(driver->StepUntil([] { return MainMenuPageController::Instance()->show(); }, 3));
  }
};

TEST_F(EarnCoins, EveryWayOfEarningPaysAndTheCoinsBuyHintsAgain) {
  StartAt(1, 0);
  engine::PlayerPrefs::SetInt("Currency_Coin", 50);
  Launch();
  // The daily reward waits over the menu; the player leaves it for later and plays.
  ASSERT_TRUE(driver->StepUntil([] { return DailyRewardPage::Instance()->show(); }, 4));
  TapWhenReady("Canvas/Pages/DailyReward/Content/Panel/ExitBtn");
  ASSERT_NO_FATAL_FAILURE(BackToTheLevel());
  ASSERT_NO_FATAL_FAILURE(SpendEveryCoinOnHints());
  ASSERT_EQ(Coins(), 0);

  // 1. A hint without coins opens the shop; a rewarded video watched to its end pays.
  PressHint();
  ASSERT_TRUE(driver->StepUntil([] { return ShopPageController::Instance()->show(); }, 2));
  TapWhenReady(std::string(kShop) + "AdsBtn");
  ASSERT_NE(SandboxServices::Ads().Page(), nullptr) << "the ad plays";
  driver->StepSeconds(5.5f);
  const int32_t adsReward = ShopPageController::Instance()->AdsReward();
  EXPECT_EQ(Coins(), adsReward);
  driver->PressBack();
  driver->StepSeconds(1);
  ASSERT_NO_FATAL_FAILURE(SpendEveryCoinOnHints());
  int32_t expected = adsReward % GamePageController::Instance()->HintPrice();
  EXPECT_EQ(Coins(), expected);

  // 2. Home: the daily reward is still due, and taken now.
  ASSERT_NO_FATAL_FAILURE(GoHome());
  ASSERT_TRUE(driver->StepUntil([] { return DailyRewardPage::Instance()->show(); }, 3));
  expected += DailyRewardPage::Instance()->RewardsByBoxes().at(0);
  TapWhenReady("Canvas/Pages/DailyReward/Content/Panel/OkBtn");
  EXPECT_EQ(Coins(), expected);

  // 3. A free-coin offer.
  TapWhenReady(std::string(kMenu) + "FreeCoin");
  driver->StepSeconds(1);
  FreeCoinItem& offer = *FreeCoinPopUpController::Instance()->ItemPool().Items().at(0);
  expected += offer.ItemProfile()->reward;
  ASSERT_TRUE(driver->Tap(offer.GameObject())) << driver->LastProblem();
  EXPECT_EQ(Coins(), expected);
  EXPECT_EQ(test->Backend().OpenedUrls().back(), offer.ItemProfile()->openLink);
  driver->PressBack();
  driver->StepSeconds(1);

  // 4. A coin pack bought in the shop, through the store's own dialog.
  TapWhenReady(std::string(kMenu) + "Buttons/Shop");
  ASSERT_TRUE(driver->StepUntil([] { return ShopPageController::Instance()->show(); }, 2));
  driver->StepSeconds(1);
  TapWhenReady(std::string(kShop) + "Items/Item0/Buy");
  ASSERT_TRUE(driver->StepUntil([] { return SandboxServices::Store().DialogButton(true) != nullptr; }, 1));
  ASSERT_TRUE(driver->Tap(SandboxServices::Store().DialogButton(true)->GameObject())) << driver->LastProblem();
  expected += Database().Store.Items.at(0).currencyCount;
  EXPECT_EQ(Coins(), expected);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Currency_Coin"), expected);
  driver->PressBack();
  driver->StepSeconds(1);

  // And they buy hints again.
  ASSERT_NO_FATAL_FAILURE(BackToTheLevel());
  const int32_t before = Coins();
  PressHint();
  EXPECT_EQ(Coins(), before - GamePageController::Instance()->HintPrice());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Currency_Coin"), Coins());
}

}  // namespace
