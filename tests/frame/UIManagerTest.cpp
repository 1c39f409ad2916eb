/*
 * Steps an overlay through coin flights and black-screen changes and checks what is visible at
 * given frames. The main fixture makes the overlay from a template, since UIManager::Instance()
 * only finds one that exists. Show() sends the coins out one after another from a start to a
 * target, and its callback must run exactly once, whether the flight ends normally, is taken over
 * by another or has no coins at all.
 */
#include "frame/UIManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "frame/CanvasManager.h"
#include "frame/FrameAssets.h"
#include "support/FreshProcessTest.h"

using namespace engine;
using TavroWordGame::UIManager;

namespace {

constexpr float kFrame = 0.05f;

// The overlay of tests/fixtures/frame/Test/Overlay: ten coins 0.05 s apart, flying 400 units at 1000 a second.
class UIManagerTest : public FreshProcessTest {
 protected:
  // Runs after assets and test have been built, though both are declared further down, so the
  // template and the scene are there to use.
  UIManagerTest() { Templates::Instantiate("Test/Overlay", nullptr); }

  UIManager::CoinEffectClass& Coins() { return UIManager::Instance()->CoinEffect; }
  std::vector<bool> ActiveCoins() {
    std::vector<bool> active;
    for (size_t i = 0; i < Coins().ItemCount(); ++i) active.push_back(Coins().Item(i)->ActiveSelf());
    return active;
  }
  bool AnyCoinActive() {
    for (bool active : ActiveCoins())
      if (active) return true;
    return false;
  }
  // Steps until done() holds, at most for the given seconds; true when it held.
  template <class Done>
  bool RunUntil(Done done, float seconds = 10) {
    // done() is asked before each step, so a condition that already holds costs no frame; the last
    // call below tells success from running out of time.
    for (int i = 0; i < static_cast<int>(seconds / kFrame) && !done(); ++i) test.Step();
    return done();
  }

  FrameAssets assets;
  TestEngine test{kFrame};
};

}  // namespace

TEST_F(UIManagerTest, TheOverlayIsFoundInTheSceneAndSitsOnTheOverlayRoot) {
  UIManager* overlay = UIManager::Instance();
  ASSERT_NE(overlay, nullptr);
  // The overlay was made with no parent, so by now it has been moved to this root.
  EXPECT_EQ(overlay->GameObject().Parent(),
            &CanvasManager::Instance()->GetRoot(CanvasManager::RootsEnum::Overlay)->Owner());
  ASSERT_EQ(Coins().ItemCount(), 10u);
  EXPECT_FALSE(AnyCoinActive()) << "the coins wait, hidden";
  EXPECT_EQ(Coins().Item(0)->Parent()->Name(), "Coins");
}

TEST_F(UIManagerTest, TheTenthCoinLeavesAfterFourHundredFiftyMillisecondsAndTheEndRunsOnce) {
  test.Step();
  int ends = 0;
  bool lastCoinGoneAtEnd = false;
  Coins().Show({-100, 0}, {300, 0}, [&] {
    ++ends;
    // Read inside the callback, because later frames could hide a coin that was still on when the
    // end came.
    lastCoinGoneAtEnd = !Coins().Item(9)->ActiveSelf();
  });
  EXPECT_EQ(Coins().Item(9)->GetTransform().LocalPosition(), (Vector3{-100, 0, 0}))
      << "every coin starts at the spawn point";
  test.Step();  // 0.05 s: the first coin waits for the next frame, the second is due then too
  EXPECT_TRUE(Coins().Item(0)->ActiveSelf());
  EXPECT_TRUE(Coins().Item(1)->ActiveSelf());
  EXPECT_FALSE(Coins().Item(2)->ActiveSelf());
  // Coin i leaves i times 0.05 s after the call: coin 8 is out at 0.40 s, coin 9 at 0.45 s. Its
  // 400 units at 1000 a second take 0.4 s more, so the end cannot have come yet.
  test.Step(7);  // 0.40 s
  EXPECT_TRUE(Coins().Item(8)->ActiveSelf());
  EXPECT_FALSE(Coins().Item(9)->ActiveSelf());
  test.Step();  // 0.45 s
  EXPECT_TRUE(Coins().Item(9)->ActiveSelf());
  EXPECT_EQ(ends, 0);

  ASSERT_TRUE(RunUntil([&] { return ends > 0; }));
  EXPECT_TRUE(lastCoinGoneAtEnd) << "the end comes after the last coin has shrunk away";
  EXPECT_EQ(Coins().Item(9)->GetTransform().LocalPosition(), (Vector3{300, 0, 0}));
  test.Step(40);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(AnyCoinActive());
  int coinSounds = 0;
  for (const auto& play : test.Backend().Sound().Plays()) coinSounds += play.clip.starts_with("sfx/coin");
  EXPECT_EQ(coinSounds, 10) << "each coin sounds as it pops out";
}

// A flight asked for by a page that hides at once is played through by the extra-word pop-up's test.
TEST_F(UIManagerTest, AFlightCompletesInRealTimeWithNoCallback) {
  Time::SetTimeScale(0);
  Coins().DefaultShow();
  // No coin is on right after the call, so this first wait is needed; without it the second would
  // succeed before the flight began.
  ASSERT_TRUE(RunUntil([&] { return AnyCoinActive(); }));
  EXPECT_TRUE(RunUntil([&] { return !AnyCoinActive(); })) << "the default flight ends at time scale 0 too";
  EXPECT_EQ(Coins().Item(0)->GetTransform().LocalPosition(), (Vector3{400, 900, 0}));
}

TEST_F(UIManagerTest, AFlightThatLandsBeforeItsCoinsHaveGrownStillEnds) {
  // A short way at the overlay's slow growth: the coins land while still growing.
  test.Step();
  int ends = 0;
  // 10 units at 1000 a second take 0.01 s, less than one frame.
  Coins().Show({0, 0}, {10, 0}, [&] { ++ends; });
  ASSERT_TRUE(RunUntil([&] { return ends > 0; }));
  EXPECT_FALSE(AnyCoinActive());
}

TEST_F(UIManagerTest, ASecondFlightTakesTheCoinsOverAndBothCallersHearTheEnd) {
  test.Step();
  int firstEnds = 0, secondEnds = 0;
  Coins().Show({-100, 0}, {300, 0}, [&] { ++firstEnds; });
  test.Step(5);
  // Comes 0.25 s into the first flight, before all ten coins have left. The coins end on this
  // call's target, and the first caller still hears one end.
  Coins().Show({0, -300}, {0, 300}, [&] { ++secondEnds; });
  ASSERT_TRUE(RunUntil([&] { return secondEnds > 0; }));
  test.Step(40);
  EXPECT_EQ(firstEnds, 1);
  EXPECT_EQ(secondEnds, 1);
  EXPECT_FALSE(AnyCoinActive());
  EXPECT_EQ(Coins().Item(9)->GetTransform().LocalPosition(), (Vector3{0, 300, 0}));
}

TEST_F(UIManagerTest, TheSpaceKeyFliesTheTestCoins) {
  test.Backend().PressSpace();
  test.Step(2);
  EXPECT_TRUE(Coins().Item(0)->ActiveSelf());
  ASSERT_TRUE(RunUntil([&] { return !AnyCoinActive(); }));
  EXPECT_EQ(Coins().Item(3)->GetTransform().LocalPosition(), (Vector3{300, 0, 0}));
}

TEST_F(UIManagerTest, TheSpaceKeyLeavesARunningFlightAlone) {
  test.Step();
  int ends = 0;
  Coins().Show({-100, 0}, {300, 0}, [&] { ++ends; });
  // The key is pressed 0, 0.20 and 0.85 s after Show(): each pass steps the given frames and then
  // one more.
  for (int frame : {0, 3, 12}) {  // before the last coin has left, and while the coins fly
    test.Step(frame);
    test.Backend().PressSpace();
    test.Step();
    EXPECT_EQ(ends, 0) << "a test flight would take the coins over and end the payout early";
  }
  ASSERT_TRUE(RunUntil([&] { return ends > 0; }));
  EXPECT_EQ(Coins().Item(9)->GetTransform().LocalPosition(), (Vector3{300, 0, 0})) << "the payout's own flight";
  EXPECT_FALSE(Coins().IsFlying());
  test.Step(40);
  EXPECT_EQ(ends, 1);

  test.Backend().PressSpace();  // with no flight running, the key flies again
  test.Step(2);
  EXPECT_TRUE(Coins().IsFlying());
}

TEST_F(UIManagerTest, TheLastBlackScreenCallWins) {
  UIManager* overlay = UIManager::Instance();
  SceneObject* cover = overlay->GameObject().Find("BlackScreen");
  ASSERT_NE(cover, nullptr);
  overlay->BlackScreenState(true);
  EXPECT_TRUE(cover->ActiveSelf());
  test.Step(2);
  overlay->BlackScreenState(true);
  // Turned on and off with no frame between, so the Hide has to win over the Show just asked for;
  // 10 frames, or 0.5 s, later the cover is off.
  overlay->BlackScreenState(false);
  EXPECT_EQ(cover->GetComponent<Animator>()->CurrentState(), "Hide");
  test.Step(10);
  EXPECT_FALSE(cover->ActiveSelf()) << "hidden, and no longer in the way of the pointer";

  overlay->BlackScreenState(true);
  test.Step(10);
  EXPECT_TRUE(cover->ActiveSelf());
  EXPECT_NEAR(cover->GetComponent<Image>()->color.a, 0.7f, 1e-4f);
}

class UIManagerWithoutCoins : public FreshProcessTest {};

TEST_F(UIManagerWithoutCoins, TheOverlayIsNeverMadeOnlyFound) {
  TestEngine test;
  EXPECT_EQ(UIManager::Instance(), nullptr);
  EXPECT_EQ(test.Engine().GetScene().RootCount(), 0u);
}

TEST_F(UIManagerWithoutCoins, AFlightWithNoCoinImagesStillEnds) {
  FrameAssets assets;
  TestEngine test;
  // Opened before the template is made, so that the message about the missing coin image is
  // caught.
  LogCapture log;
  Templates::Instantiate("Test/OverlayWithoutCoins", nullptr);
  EXPECT_TRUE(log.Contains("Overlay/NoSuchCoin"));
  int ends = 0;
  UIManager::Instance()->CoinEffect.DefaultShow([&] { ++ends; });
  // No frame is stepped: with nothing to fly, the callback runs inside the call itself.
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(log.Contains("no coin images"));
}
