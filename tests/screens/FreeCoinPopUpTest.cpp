/*
 * Drives the free-coin pop-up with simulated taps and checks what the player sees against what is
 * recorded: coins, PlayerPrefs keys and opened links. The fixture sets the player's position, then
 * Open launches the game, presses the menu's button and waits, so Items is read after Open or an
 * equivalent tap. Item views and Database().FreeCoin.Items are linked by address, so an offer
 * edited before the pop-up opens is the one its view shows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "frame/BackManager.h"
#include "screens/FreeCoinPopUpController.h"
#include "screens/MainMenuPageController.h"
#include "support/GameScenario.h"

using namespace TavroWordGame;

namespace {

// The free-coin pop-up opened with the main menu's button, by a player of the first season (no
// tutorial hand and no daily reward over the menu).
class FreeCoins : public GameScenario {
 protected:
  void SetUp() override {
    GameScenario::SetUp();
    StartAt(0, 3);
  }
  // A failed ASSERT returns from Open alone, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
  // as well. The extra second after the pop-up shows lets its opening settle before items are
  // measured or tapped.
  void Open() {
    Launch();
    TapWhenReady("Canvas/Pages/MainMenu/Content/FreeCoin");
    ASSERT_TRUE(driver->StepUntil([] { return FreeCoinPopUpController::Instance()->show(); }, 2));
    driver->StepSeconds(1);
  }
  std::vector<FreeCoinItem*> Items() { return FreeCoinPopUpController::Instance()->ItemPool().Items(); }
  // A missing panel counts as not shown. ActiveInHierarchy is also false when a parent is
  // inactive, so a true result needs the pop-up itself to be open.
  static bool RewardShown(const FreeCoinItem& item) {
    const engine::SceneObject* panel = item.GameObject().Find("RewardPanel");
    return panel && panel->ActiveInHierarchy();
  }
};

TEST_F(FreeCoins, ListsEveryOfferWithItsPictureMessageAndCoins) {
  ASSERT_NO_FATAL_FAILURE(Open());
  const auto& offers = Database().FreeCoin.Items;
  const std::vector<FreeCoinItem*> items = Items();
  ASSERT_EQ(items.size(), offers.size());
  ASSERT_GE(offers.size(), 3u);
  for (size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(offers[i].name);
    // Comparing addresses proves that views keep the order of the list and refer to its entries.
    EXPECT_EQ(items[i]->ItemProfile(), &offers[i]);
    const engine::SceneObject& item = items[i]->GameObject();
    EXPECT_EQ(item.Find("Icon")->GetComponent<engine::Image>()->sprite.name, offers[i].icon.name);
    EXPECT_EQ(item.Find("Msg")->GetComponent<engine::TextLabel>()->Text(), offers[i].msg);
    EXPECT_EQ(item.Find("RewardPanel/Count")->GetComponent<engine::TextLabel>()->Text(),
              engine::U16(std::to_string(offers[i].reward)));
    EXPECT_TRUE(PointerDriver::IsReachable(item)) << "every offer is on screen";
    EXPECT_TRUE(offers[i].openLink.starts_with("https://")) << offers[i].openLink;
  }
  EXPECT_EQ(Clicks().back(), "ClickedOn:MainMenu:FreeCoin");
}

TEST_F(FreeCoins, TakingAnOfferPaysOnceOpensItsLinkAndStaysTakenAcrossRuns) {
  ASSERT_NO_FATAL_FAILURE(Open());
  FreeCoinItem& item = *Items().at(1);
  const FreeCoinClass::ItemClass& offer = *item.ItemProfile();
  const int32_t before = Coins();
  ASSERT_TRUE(driver->Tap(item.GameObject())) << driver->LastProblem();
  EXPECT_EQ(Coins(), before + offer.reward);
  // The balance must be stored at once, not just changed in memory.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Currency_Coin"), before + offer.reward);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("FreeCoin_" + offer.name), 1);
  EXPECT_EQ(test->Backend().OpenedUrls(), std::vector<std::string>{offer.openLink});
  EXPECT_FALSE(item.Btn()->Interactable());
  EXPECT_FALSE(RewardShown(item));

  driver->Tap(item.GameObject());  // a second tap finds the offer taken
  // Paying twice would give before + 2 * reward here.
  EXPECT_EQ(Coins(), before + offer.reward);
  EXPECT_EQ(test->Backend().OpenedUrls().size(), 1u);

  // Copied because offer is a reference into the first run's data, which need not outlive
  // TearDown.
  const std::string taken = offer.name;
  TearDown();
  SetUp();
  // Set by hand before the launch, so the second run depends on this flag alone, whatever SetUp
  // does to stored values.
  engine::PlayerPrefs::SetInt("FreeCoin_" + taken, 1);
  ASSERT_NO_FATAL_FAILURE(Open());
  for (FreeCoinItem* shown : Items()) {
    const bool isTaken = shown->ItemProfile()->name == taken;
    EXPECT_EQ(shown->Btn()->Interactable(), !isTaken) << shown->ItemProfile()->name;
    EXPECT_EQ(RewardShown(*shown), !isTaken) << shown->ItemProfile()->name;
  }
}

TEST_F(FreeCoins, AnOfferWithoutCoinsIsShownButCannotBeTaken) {
  Launch();
  // Changed after the launch but before the pop-up opens, so the view is filled from a reward of
  // zero.
  Database().FreeCoin.Items.at(0).reward = 0;
  TapWhenReady("Canvas/Pages/MainMenu/Content/FreeCoin");
  driver->StepSeconds(1);
  FreeCoinItem& item = *Items().at(0);
  EXPECT_FALSE(item.Btn()->Interactable());
  EXPECT_FALSE(RewardShown(item));
  EXPECT_FALSE(item.GameObject().Find("Msg")->GetComponent<engine::TextLabel>()->Text().empty());
  const int32_t before = Coins();
  driver->Tap(item.GameObject());
  EXPECT_EQ(Coins(), before);
  EXPECT_TRUE(test->Backend().OpenedUrls().empty());
}

TEST_F(FreeCoins, TheBackKeyAndTheCloseButtonCloseIt) {
  ASSERT_NO_FATAL_FAILURE(Open());
  driver->PressBack();
  EXPECT_FALSE(FreeCoinPopUpController::Instance()->show());
  // Closing must also take the pop-up's action off the back stack, or the next back press would be
  // spent on a closed page.
  EXPECT_FALSE(BackManager::Instance()->HaveAction());
  TapWhenReady("Canvas/Pages/MainMenu/Content/FreeCoin");
  driver->StepSeconds(1);
  TapWhenReady("Canvas/Pages/FreeCoinPopUp/Content/Panel/BackBtn");
  EXPECT_FALSE(FreeCoinPopUpController::Instance()->show());
  EXPECT_TRUE(MainMenuPageController::Instance()->show());
}

}  // namespace
