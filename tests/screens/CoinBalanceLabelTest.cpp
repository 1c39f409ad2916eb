/*
 * Plays the real game through GameScenario and compares three readings of the same money: the
 * balance from Coins(), the number the label currently holds, and the text drawn under it. One
 * test gains coins while the menu is up and samples the label frame by frame. The other changes
 * the balance behind a hidden menu, then lowers it in view, and expects the final number at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/TextLabel.h"
#include "screens/CoinBalanceLabel.h"
#include "screens/DailyRewardPage.h"
#include "screens/MainMenuPageController.h"
#include "support/GameScenario.h"
#include "toolkit/PersianNumberFormat.h"

using namespace TavroWordGame;
using ZintarEngine::PersianNumberFormat;

namespace {

constexpr const char* kCoins = "Canvas/Pages/MainMenu/Content/Coins";

// The main menu's balance: what the player has, and every gain there counted up before their eyes.
class MenuBalance : public GameScenario {
 protected:
  static CoinBalanceLabel& Balance() { return *PointerDriver::Find(kCoins)->GetComponent<CoinBalanceLabel>(); }
  static std::u16string Text() {
    return PointerDriver::Find(std::string(kCoins) + "/Count")->GetComponent<engine::TextLabel>()->Text();
  }
  // Static, so that StepUntil can take it by name and lambdas without a capture can call it.
  static bool MenuShown() { return MainMenuPageController::Instance()->show(); }
};

}  // namespace

TEST_F(MenuBalance, TheDailyRewardCountsUpOnTheMenu) {
  StartAt(1, 0);  // past the first season, where the daily reward is offered
  Launch();
  ASSERT_TRUE(driver->StepUntil([] { return DailyRewardPage::Instance()->show(); }, 4));
  driver->StepSeconds(1);
  const int32_t before = Coins();
  EXPECT_EQ(Text(), PersianNumberFormat::Grouped(before));
  TapWhenReady("Canvas/Pages/DailyReward/Content/Panel/OkBtn");
  const int32_t after = Coins();
  ASSERT_GT(after, before);

  std::vector<int32_t> seen;
  // Sampling stops at the first frame that shows the new balance, so the length of the list is the
  // length of the count. A label that jumped would leave a single entry and fail the size check
  // below.
  for (int frame = 0; frame < 60 && (seen.empty() || seen.back() != after); ++frame) {
    driver->Step();
    seen.push_back(Balance().Shown());
  }
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), after) << "the count ends on the balance within a second";
  EXPECT_GT(seen.size(), 5u) << "counted over several frames, not jumped";
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
  EXPECT_GT(seen.front(), before - 1);
  EXPECT_LT(seen.front(), after) << "it starts from the old balance";
  EXPECT_EQ(Text(), PersianNumberFormat::Grouped(after));
}

TEST_F(MenuBalance, WhatChangedAwayOrASpendingIsShownAsItStands) {
  StartAt(0, 3);
  Launch();
  ASSERT_TRUE(driver->StepUntil(MenuShown, 3));
  driver->StepSeconds(1);
  TapWhenReady("Canvas/Pages/MainMenu/Content/Play");
  ASSERT_TRUE(driver->StepUntil([] { return !MenuShown(); }, 2));
  driver->StepSeconds(1);
  // The difference is added, so the balance lands on 12345 whatever the player had.
  Database().CurrencyProfile.Coin.AddValue(12345 - Coins());  // a level's pay, seen on the game page
  driver->PressBack();
  ASSERT_TRUE(driver->StepUntil(MenuShown, 2));
  // A single frame: a count takes more than five, so one started here would still be short of
  // 12345.
  driver->Step();
  EXPECT_EQ(Balance().Shown(), 12345) << "no count for a gain made elsewhere";
  EXPECT_EQ(Text(), u"۱۲٬۳۴۵");

  Database().CurrencyProfile.Coin.AddValue(-345);
  driver->Step();
  EXPECT_EQ(Text(), u"۱۲٬۰۰۰") << "a spending is not counted down";
}
