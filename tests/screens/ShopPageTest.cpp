/*
 * Buys coin packs and watches ads in the shop against the sandbox store and ads, and checks the
 * payment, the balance shown and the cover that lies over the screen while a purchase waits. The
 * fixture opens the shop from a running level; a test then chooses the sandbox's answer before it
 * presses a button and steps the driver so that the answer can arrive. The cover goes with the
 * store's answer or after four seconds of game time, and several tests turn on which of the two
 * comes first.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/ui/TextLabel.h"
#include "frame/BackManager.h"
#include "screens/ShopPageController.h"
#include "services/IAPManager.h"
#include "services/sandbox/SandboxAds.h"
#include "services/sandbox/SandboxServices.h"
#include "services/sandbox/SandboxStore.h"
#include "support/GameScenario.h"

using namespace TavroWordGame;

namespace {

constexpr const char* kShop = "Canvas/Pages/Shop/Content/";
constexpr const char* kCover = "Canvas/Overlay/UIManager/BlackScreen";

// The shop opened from the game page's "+" button over a level without a tutorial, with the
// purchase service ready.
class ShopPage : public GameScenario {
 protected:
  // The base has to be set up first, since the level is opened through its driver. A fatal failure
  // here keeps the test body from running, so the tests can rely on an open shop.
  void SetUp() override {
    GameScenario::SetUp();
    ASSERT_NO_FATAL_FAILURE(OpenLevelAt(0, 2));
    TapWhenReady(std::string(GamePath) + "ShopButton");
    ASSERT_TRUE(driver->StepUntil([] { return ShopPageController::Instance()->show(); }, 2));
    driver->StepSeconds(1);
  }
  static std::string Path(const std::string& control) { return kShop + control; }
  static std::u16string Text(const std::string& path) {
    return PointerDriver::Find(kShop + path)->GetComponent<engine::TextLabel>()->Text();
  }
  static std::u16string Decimal(int32_t value) { return engine::U16(std::to_string(value)); }
  // Stricter than being visible: the cover must be active and in its "Show" state, so one that is
  // already fading off counts as lifted.
  static bool Covered() {
    const engine::SceneObject* cover = PointerDriver::Find(kCover);
    return cover && cover->ActiveInHierarchy() && cover->GetComponent<engine::Animator>()->CurrentState() == "Show";
  }
  // Taps the buy button of pack i.
  void Buy(size_t i) { TapWhenReady(Path("Items/Item" + std::to_string(i) + "/Buy")); }
  SandboxStore& Store() { return SandboxServices::Store(); }
};

TEST_F(ShopPage, EachItemShowsItsPacksCoinsAndTheBuyCaptionAndTheBalance) {
  const auto& packs = Database().Store.Items;
  const auto& items = ShopPageController::Instance()->Items();
  // Fatal, because the loop indexes both lists with the same i.
  ASSERT_EQ(items.size(), packs.size());
  for (size_t i = 0; i < items.size(); ++i) {
    const std::string item = "Items/Item" + std::to_string(i) + "/";
    EXPECT_EQ(Text(item + "Count"), Decimal(packs[i].currencyCount));
    EXPECT_EQ(Text(item + "Buy/Caption"), items[i].buyTxt);
    // U+FEA7 is the initial form of khe. The label holds letters already shaped for display, so a
    // search for the plain letter would not find it.
    EXPECT_NE(Text(item + "Buy/Caption").find(u'\uFEA7'), std::u16string::npos)
        << "the Persian word for buy (starting with khe), not the Arabic one";
  }
  EXPECT_EQ(Text("Balance/Count"), Decimal(Coins()));
  EXPECT_EQ(Text("AdsBtn/Reward"), u"35");
}

TEST_F(ShopPage, ACompletedPurchaseOfEachPackPaysItOnceAndShowsTheBalanceAtOnce) {
  // The answer must be set before the press, which is what asks the store.
  Store().SetPurchaseAnswer(SandboxStore::Answer::Complete);
  const auto& packs = Database().Store.Items;
  for (size_t i = 0; i < packs.size(); ++i) {
    SCOPED_TRACE(packs[i].itemId);
    const int32_t before = Coins();
    Buy(i);
    EXPECT_TRUE(Covered());
    EXPECT_EQ(Clicks().back(), "ClickedOn:Shop:Item_" + packs[i].itemId);
    driver->Step(2);
    EXPECT_EQ(Coins(), before + packs[i].currencyCount);
    EXPECT_EQ(Text("Balance/Count"), Decimal(Coins()));
    EXPECT_EQ(Store().Consumed().back(), packs[i].itemId);
    driver->StepSeconds(0.5f);
    EXPECT_FALSE(Covered()) << "the answer lifted the cover";
    // These 240 frames are four seconds at 60 frames a second, in which the timed removal falls
    // due. Looking at each frame catches even a brief flash, and IsShown catches a cover in any
    // state, where Covered would see only "Show".
    for (int frame = 0; frame < 4 * 60; ++frame) {
      driver->Step();
      ASSERT_FALSE(PointerDriver::IsShown(kCover)) << "the delayed removal does not fade the cover in again";
    }
    EXPECT_EQ(Coins(), before + packs[i].currencyCount) << "paid once";
  }
  // The game page's counter shows the new balance when the shop closes.
  driver->PressBack();
  // Gives the shop time to close before the counter on the page below is read.
  driver->StepSeconds(2);
  EXPECT_EQ(PointerDriver::Find(std::string(GamePath) + "CoinPanel/Count")->GetComponent<engine::TextLabel>()->Text(),
            Decimal(Coins()));
}

TEST_F(ShopPage, CancelledAndFailedPurchasesOfEachPackPayNothing) {
  // One balance serves all rounds, so a payment in any of them makes every later check fail too.
  const int32_t before = Coins();
  const auto& packs = Database().Store.Items;
  for (const auto answer : {SandboxStore::Answer::Cancel, SandboxStore::Answer::Fail}) {
    Store().SetPurchaseAnswer(answer);
    for (size_t i = 0; i < packs.size(); ++i) {
      Buy(i);
      // The cover must be off before the next round, because a pack pressed while a purchase still
      // waits is ignored and would test nothing.
      driver->StepSeconds(0.5f);
      EXPECT_FALSE(Covered()) << packs[i].itemId;
      EXPECT_EQ(Text("Balance/Count"), Decimal(before));
    }
  }
  EXPECT_EQ(Coins(), before);
  EXPECT_TRUE(Store().Consumed().empty());
}

TEST_F(ShopPage, TheCoverComesOffAfterFourSecondsWhenTheStoreNeverAnswersAndALateAnswerIsPaid) {
  Store().SetPurchaseAnswer(SandboxStore::Answer::Dialog);  // the player does not answer the store's dialog
  const int32_t before = Coins();
  Buy(0);
  // The two steps put the checks at 3.8 s and 4.2 s, on either side of the four-second limit.
  driver->StepSeconds(3.8f);
  EXPECT_TRUE(Covered());
  driver->StepSeconds(0.4f);
  EXPECT_FALSE(Covered());
  // The store's dialog outlives the cover, so the player can still accept the purchase; the 500
  // expected below are the coins of pack 0.
  ASSERT_NE(Store().DialogButton(true), nullptr);
  ASSERT_TRUE(driver->Tap(Store().DialogButton(true)->GameObject())) << driver->LastProblem();
  EXPECT_EQ(Coins(), before + 500);
  EXPECT_EQ(Text("Balance/Count"), Decimal(before + 500));
}

// The cover lets the pointer through; a second pack pressed while a purchase waits buys nothing and
// leaves the cover on for the first.
TEST_F(ShopPage, APackPressedWhileAPurchaseWaitsIsIgnored) {
  Store().SetPurchaseAnswer(SandboxStore::Answer::Never);
  Buy(0);
  driver->StepSeconds(0.5f);
  // Counted after the first press, so an unchanged count at the end shows that the second press
  // was dropped before it was recorded.
  const size_t clicks = Clicks().size();
  Buy(1);
  driver->StepSeconds(0.5f);
  EXPECT_TRUE(Covered()) << "the first purchase still waits";
  EXPECT_EQ(Clicks().size(), clicks) << "the second press is not counted as a purchase";
}

TEST_F(ShopPage, WithTimeStoppedTheCoverWaitsForFourSecondsOfGameTime) {
  Store().SetPurchaseAnswer(SandboxStore::Answer::Never);
  Buy(1);
  engine::Time::SetTimeScale(0);
  // At a time scale of 0 these six seconds add nothing to game time, so the cover must stay
  // although more than four seconds of frames have run. The 4.2 s after the scale is back at 1
  // cover the whole wait.
  driver->StepSeconds(6);
  EXPECT_TRUE(Covered()) << "four seconds of game time have not passed";
  engine::Time::SetTimeScale(1);
  driver->StepSeconds(4.2f);
  EXPECT_FALSE(Covered());
}

// The store's answer lifts the cover at once, game time stopped or not: the pack is paid, so the
// cover went with the answer and not with a refusal.
TEST_F(ShopPage, WithTimeStoppedTheCoverWaitsButTheAnswerStillLiftsIt) {
  Store().SetPurchaseAnswer(SandboxStore::Answer::Complete);
  const int32_t before = Coins();
  const auto& pack = Database().Store.Items.at(1);
  Buy(1);
  engine::Time::SetTimeScale(0);
  EXPECT_TRUE(Covered());
  // Half a second is far short of the four-second limit, and game time stands still as well, so
  // only the store's answer can have taken the cover off.
  driver->StepSeconds(0.5f);
  EXPECT_FALSE(Covered());
  EXPECT_EQ(Coins(), before + pack.currencyCount);
  ASSERT_FALSE(Store().Consumed().empty());
  EXPECT_EQ(Store().Consumed().back(), pack.itemId);
}

TEST_F(ShopPage, AWatchedAdPaysItsRewardAndASkippedOrFailedOnePaysNothing) {
  struct Case {
    SandboxAds::Answer answer;
    int32_t paid;
  };
  for (const Case c : {Case{SandboxAds::Answer::Watched, 35}, Case{SandboxAds::Answer::Skipped, 0},
                       Case{SandboxAds::Answer::Failed, 0}, Case{SandboxAds::Answer::NotReady, 0}}) {
    SandboxServices::Ads().SetAnswer(c.answer);
    // Read anew in each round, because the first one pays 35 and moves the balance.
    const int32_t before = Coins();
    TapWhenReady(Path("AdsBtn"));
    driver->StepSeconds(0.2f);
    EXPECT_EQ(Coins(), before + c.paid);
    EXPECT_EQ(Text("Balance/Count"), Decimal(Coins()));
  }
}

TEST_F(ShopPage, TheAdPageCountsDownAndPaysOnlyWhenWatchedToItsEnd) {
  const int32_t before = Coins();
  TapWhenReady(Path("AdsBtn"));
  ASSERT_NE(SandboxServices::Ads().Page(), nullptr);
  // The ad runs five seconds, so after 1.1 s one whole second has gone and the countdown reads 4.
  driver->StepSeconds(1.1f);
  EXPECT_EQ(PointerDriver::Find("RewardedVideo/Card/Countdown")->GetComponent<engine::TextLabel>()->Text(), u"4");
  ASSERT_TRUE(driver->Tap(SandboxServices::Ads().CloseButton()->GameObject())) << driver->LastProblem();
  driver->StepSeconds(0.2f);
  EXPECT_EQ(SandboxServices::Ads().Page(), nullptr);
  EXPECT_EQ(Coins(), before) << "skipped";

  // The second ad starts from the beginning and gets no credit for the one closed early. The
  // checks at 4.8 s and 5.2 s lie on either side of its end.
  TapWhenReady(Path("AdsBtn"));
  driver->StepSeconds(4.8f);
  EXPECT_EQ(Coins(), before);
  EXPECT_NE(SandboxServices::Ads().Page(), nullptr);
  driver->StepSeconds(0.4f);
  EXPECT_EQ(SandboxServices::Ads().Page(), nullptr);
  EXPECT_EQ(Coins(), before + 35);
}

TEST_F(ShopPage, TheAdButtonShakesEveryFiveToTenSeconds) {
  const engine::Animator* shake = PointerDriver::Find(Path("AdsBtn"))->GetComponent<engine::Animator>();
  int shakes = 0;
  // Stays at -1 until a shake has been seen, so the first one, which has no predecessor, is not
  // measured.
  float lastStart = -1;
  std::string previousState = shake->CurrentState();
  float previousTime = shake->StateTime();
  for (float t = 0; t < 60; t += 1.0f / 60) {
    driver->Step();
    // A shake begins when the state turns to "Shake" or starts over.
    const bool began =
        shake->CurrentState() == "Shake" && (previousState != "Shake" || shake->StateTime() < previousTime);
    // Updated before the continue, so that each frame is compared with the one directly before it.
    previousState = shake->CurrentState();
    previousTime = shake->StateTime();
    if (!began) continue;
    if (lastStart >= 0) {
      // The 0.05 s are three frames of tolerance, since a start is noticed only on a frame and t
      // is a sum of rounded steps.
      EXPECT_GE(t - lastStart, 5 - 0.05f);
      EXPECT_LE(t - lastStart, 10 + 0.05f);
    }
    lastStart = t;
    ++shakes;
  }
  // Sixty seconds hold about 6 shakes at the longest gap of 10 s and 12 at the shortest of 5 s;
  // the upper limit leaves room for one more at the edge of the minute.
  EXPECT_GE(shakes, 6);
  EXPECT_LE(shakes, 13);
}

}  // namespace
