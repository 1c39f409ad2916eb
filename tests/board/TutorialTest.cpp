/*
 * Checks the tutorial layer: a dimmer, a button lifted above it and a pointing hand, together with
 * the message that comes before them and the clean-up after them. ShowTutorialBtn dims at once,
 * lifts the button into the layer after 0.3 s and shows the hand 0.5 s later; DeacTive ends this
 * at any point and puts a lifted button back. The tests therefore step time to a chosen side of
 * those two moments and then look at the button's parent, the dimmer and the hand. Some drive the
 * manager directly with buttons they create, others open a real level and tap through its message.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "board/FeroltGameManager.h"
#include "board/TutorialManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "screens/GamePageController.h"
#include "screens/PausePopUpController.h"
#include "screens/ShopPageController.h"
#include "screens/TutorialMessagePopUp.h"
#include "support/GameScenario.h"

using namespace TavroWordGame;

namespace {

// Open and Manager are public because a free function below drives the fixture from outside; the
// rest is for the tests themselves.
class Tutorial : public GameScenario {
 protected:
  // The parent a button has while it is lifted; comparing Parent() with it tells whether the lift
  // has happened.
  engine::SceneObject* Layer() { return &Manager().TutorialLayer()->Owner(); }

  LevelDataClass customLevel;  // outlives the board that points at it

 public:
  // Opens the level and waits until its tutorial's hand shows, at its largest.
  void Open(int32_t level) {
    // These assertions return from Open alone, so a failure here is recorded but does not by
    // itself end the calling test.
    ASSERT_NO_FATAL_FAILURE(OpenLevelAt(0, level));
    ASSERT_TRUE(autoPlayer->CloseTutorialMessage()) << autoPlayer->Problem();
    ASSERT_TRUE(driver->StepUntil([&] { return Manager().HandShown(); }, 2));
    driver->StepSeconds(0.9f);
  }
  TutorialManager& Manager() { return *TutorialManager::Instance(); }
};

TEST_F(Tutorial, AButtonIsDimmedLiftedThenPointedAt) {
  Start();
  engine::SceneObject* home = engine::SceneObject::Create(
      "Home", &CanvasManager::Instance()->GetRoot(CanvasManager::RootsEnum::Pages)->Owner());
  engine::SceneObject* btn = engine::SceneObject::Create("Button", home);
  test->Step();

  // The dimmer comes on within this call, before a frame has run, while the lift and the hand wait
  // for their delays.
  Manager().ShowTutorialBtn(&btn->GetTransform(), {320, 640, 0}, TutorialManager::Scale);
  EXPECT_TRUE(Manager().Dimmed());
  EXPECT_FALSE(Manager().HandShown());
  // Frames of 1/60 s: the button is lifted after 18 of them, the hand shown 30 later.
  driver->Step(16);
  EXPECT_EQ(btn->Parent(), home) << "the button waits 0.3 s";
  driver->Step(4);
  EXPECT_EQ(btn->Parent(), Layer());
  EXPECT_EQ(btn->SiblingIndex(), 0);
  // 16 + 4 + 26 makes 46 frames, just short of the 48 (18 + 30) at which the hand is due; the 4
  // frames after it pass that point.
  driver->Step(26);
  EXPECT_FALSE(Manager().HandShown()) << "the hand waits 0.5 s more";
  driver->Step(4);
  ASSERT_TRUE(Manager().HandShown());
  EXPECT_EQ(Manager().HandState(), TutorialManager::Scale);
  // The place given to ShowTutorialBtn goes to the hand's parent, so the position is read there
  // and not on the hand itself.
  const engine::Transform* holder =
      PointerDriver::Find("Canvas/Pages/TutorialManager/HandHolder/Hand")->GetTransform().Parent();
  EXPECT_EQ(holder->AnchoredPosition(), (engine::Vector2{320, 640}));

  // With false only the hand leaves and the button goes home, while the dimmer stays; the call
  // with true below takes the dimmer away too.
  Manager().DeacTive(false);
  EXPECT_FALSE(Manager().HandShown());
  EXPECT_TRUE(Manager().Dimmed());
  EXPECT_EQ(btn->Parent(), home) << "the end of a tutorial puts its button back";
  Manager().DeacTive(true);
  EXPECT_FALSE(Manager().Dimmed());
}

TEST_F(Tutorial, ShowsOverThePageItTeachesAndUnderALaterPopUp) {
  ASSERT_NO_FATAL_FAILURE(OpenLevelAt(0, 2));
  const engine::SceneObject& game = GamePageController::Instance()->GameObject();
  Manager().DragHand({540, 560}, TutorialManager::ShowAnswer);
  // Among siblings a higher index is drawn later and so on top, which makes the index order the
  // order of the layers: game page, tutorial, pop-up.
  EXPECT_GT(Manager().GameObject().SiblingIndex(), game.SiblingIndex());
  PausePopUpController::Instance()->Show();
  EXPECT_GT(PausePopUpController::Instance()->GameObject().SiblingIndex(), Manager().GameObject().SiblingIndex());
}

TEST_F(Tutorial, EndedBeforeItLiftsItsButtonItLiftsNothing) {
  Start();
  engine::SceneObject* btn = engine::SceneObject::Create(
      "Button", &CanvasManager::Instance()->GetRoot(CanvasManager::RootsEnum::Pages)->Owner());
  engine::SceneObject* home = btn->Parent();
  Manager().ShowTutorialBtn(&btn->GetTransform(), {0, 0, 0}, TutorialManager::Scale);
  // 0.1 s is before the lift at 0.3 s. The full second after DeacTive runs past both delays, so a
  // step that was not cancelled would lift the button or show the hand.
  driver->StepSeconds(0.1f);
  Manager().DeacTive(true);
  driver->StepSeconds(1);
  EXPECT_EQ(btn->Parent(), home);
  EXPECT_FALSE(Manager().HandShown());
  EXPECT_FALSE(Manager().Dimmed());
}

TEST_F(Tutorial, AnUnaffordableHintFromTheTutorialOpensTheShopAndEndsIt) {
  ASSERT_NO_FATAL_FAILURE(OpenLevelAt(0, 1));
  ASSERT_TRUE(autoPlayer->CloseTutorialMessage()) << autoPlayer->Problem();
  engine::SceneObject* hint = &FeroltGameManager::Instance()->hintAnimator->GameObject();
  // The home is taken from a neighbouring button, because the hint may already be in the layer by
  // now and its own parent would then be the wrong one to compare with.
  const engine::SceneObject* home = PointerDriver::Find(std::string(GamePath) + "InviteButton")->Parent();
  ASSERT_TRUE(driver->StepUntil([&] { return hint->Parent() == Layer() && Manager().HandShown(); }, 2));
  // Adding the negative balance leaves exactly 0 coins. It must happen before the tap, so that the
  // hint cannot be paid for.
  Database().CurrencyProfile.Coin.AddValue(-Coins());

  // The tap goes to the button while it is lifted; the shop opening has to end the tutorial as
  // well, so button, dimmer and hand are all checked.
  ASSERT_TRUE(driver->Tap(*hint)) << driver->LastProblem();
  EXPECT_TRUE(ShopPageController::Instance()->show());
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(hint->Parent(), home);
  EXPECT_FALSE(Manager().Dimmed());
  EXPECT_FALSE(Manager().HandShown());
}

// The hand of the hint and extra-word tutorials stays on the screen and off the hint's price.
void HandIsOnTheScreenAndOffThePrice(Tutorial& t, int32_t level);
TEST_F(Tutorial, TheHintTutorialsHandIsOnTheScreenAndOffThePrice) { HandIsOnTheScreenAndOffThePrice(*this, 1); }
TEST_F(Tutorial, TheExtraWordTutorialsHandIsOnTheScreenAndOffThePrice) { HandIsOnTheScreenAndOffThePrice(*this, 4); }

// Declared ahead so that the two tests can name their level indexes, 1 for the hint and 4 for the
// extra word, next to each other above the shared body.
void HandIsOnTheScreenAndOffThePrice(Tutorial& t, int32_t level) {
  struct Box {
    float left, bottom, right, top;
  };
  // Starts as a point on the first corner and grows to take in each of them, so the result does
  // not depend on the order of the corners or on a rotation.
  const auto box = [](const engine::Transform& placed) {
    const auto corners = placed.WorldCorners();
    Box b{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const auto& c : corners)
      b = {std::min(b.left, c.x), std::min(b.bottom, c.y), std::max(b.right, c.x), std::max(b.top, c.y)};
    return b;
  };
  // The comparisons are strict, so boxes that only touch do not overlap: with a.right and b.left
  // both 100, b.left < a.right is false.
  const auto overlaps = [](Box a, Box b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
  };
  // Open returns with the hand at its largest, the size at which it is most likely to leave the
  // screen or cover the price.
  t.Open(level);
  const Box hand = box(t.Manager().GameObject().Find("HandHolder/Hand")->GetTransform());
  const Box screen = box(CanvasManager::Instance()->GetRoot(CanvasManager::RootsEnum::Pages)->Owner().GetTransform());
  EXPECT_GE(hand.left, screen.left);
  EXPECT_GE(hand.bottom, screen.bottom);
  EXPECT_LE(hand.right, screen.right);
  EXPECT_LE(hand.top, screen.top);
  const Box price = box(FeroltGameManager::Instance()->hintAnimator->GameObject().Find("Price")->GetTransform());
  EXPECT_FALSE(overlaps(hand, price));
}

TEST_F(Tutorial, ALevelWithoutAMessageShowsNoTutorial) {
  StartAt(0, 1);
  Start();
  // The second level's hint tutorial, but with no message.
  customLevel = Progress().Seasons[0].Levels[1];
  customLevel.msgTutorial.clear();
  // Makes sure the copy still asks for a hint tutorial, so that the empty message is the only
  // reason for none to show.
  ASSERT_EQ(customLevel.tutorialType, TutorialType::ShowHint);
  PageChanger::ChangePage(PagesEnum::Game);
  FeroltGameManager::Instance()->InitLevel(Progress().Seasons[0], customLevel);
  // Well past the 0.8 s a button tutorial needs to show its hand, so one that had started would be
  // seen.
  driver->StepSeconds(2);
  EXPECT_TRUE(GamePageController::Instance()->show());
  EXPECT_FALSE(TutorialMessagePopUp::Instance()->show());
  EXPECT_FALSE(Manager().Dimmed());
  EXPECT_FALSE(Manager().HandShown());
}

TEST_F(Tutorial, AMessageClosesOnceAndRunsItsActionOnce) {
  Start();
  int runs = 0;
  TutorialMessagePopUp::Instance()->Show(u"پیام", [&] { ++runs; });
  TapWhenReady("Canvas/Pages/TutorialMessagePopUp/Content/Panel/Close");
  // The second tap still lands on the button during the fade, which is what puts the run count to
  // the test.
  ASSERT_TRUE(driver->Tap("Canvas/Pages/TutorialMessagePopUp/Content/Panel/Close")) << "still fading out";
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(TutorialMessagePopUp::Instance()->show());
}

// A page shown as the scene loads starts its tutorial before the manager's first frame; that frame
// must leave the dimmer on.
TEST_F(Tutorial, ATutorialStartedBeforeTheFirstFrameKeepsItsDimmer) {
  StartAt(0, 3);  // no page of the way in teaches anything
  Launch();
  engine::SceneObject* btn = engine::SceneObject::Create(
      "Button", &CanvasManager::Instance()->GetRoot(CanvasManager::RootsEnum::Pages)->Owner());
  Manager().ShowTutorialBtn(&btn->GetTransform(), {0, 0, 0}, TutorialManager::Scale);
  // This is the frame that must not switch the dimmer off again, so the check follows straight
  // after it.
  test->Step();
  EXPECT_TRUE(Manager().Dimmed());
  driver->StepSeconds(1);
  EXPECT_TRUE(Manager().HandShown());
  EXPECT_EQ(btn->Parent(), Layer());
}

// A second tutorial puts the first one's lifted button back before it lifts its own.
TEST_F(Tutorial, ANewTutorialReturnsTheLastOnesButton) {
  StartAt(0, 3);
  Launch();
  engine::SceneObject* pages = &CanvasManager::Instance()->GetRoot(CanvasManager::RootsEnum::Pages)->Owner();
  engine::SceneObject* first = engine::SceneObject::Create("First", pages);
  engine::SceneObject* second = engine::SceneObject::Create("Second", pages);
  // With first in the layer, second moves up one place. Going back to the right parent is then not
  // enough: appended at the end, first would land behind second.
  const int before = first->SiblingIndex();
  Manager().ShowTutorialBtn(&first->GetTransform(), {0, 0, 0}, TutorialManager::Scale);
  driver->StepSeconds(1);
  ASSERT_EQ(first->Parent(), Layer());
  // The first button must be back as soon as this call returns, so it is checked before time is
  // stepped.
  Manager().ShowTutorialBtn(&second->GetTransform(), {0, 0, 0}, TutorialManager::Scale);
  EXPECT_EQ(first->Parent(), pages);
  EXPECT_EQ(first->SiblingIndex(), before);
  driver->StepSeconds(1);
  EXPECT_EQ(second->Parent(), Layer());
  EXPECT_EQ(first->Parent(), pages) << "the first tutorial's steps never come back";
  EXPECT_EQ(&Manager().TutorialButton()->Owner(), second);
}

}  // namespace

// A button lifted while its parent's show animation scales and moves the parent goes back with the
// layout it had before the lift, however often that happens (the level list, opened and left again
// and again by a new player, once grew its first button to half again its size).
TEST_F(Tutorial, ALiftedButtonGoesBackWithItsOwnLayoutWhateverItsParentDoes) {
  StartAt(0, 3);  // no page's own tutorial takes over
  Launch();
  engine::SceneObject* pages = &CanvasManager::Instance()->GetRoot(CanvasManager::RootsEnum::Pages)->Owner();
  engine::SceneObject* panel = engine::SceneObject::Create("Panel", pages);
  engine::SceneObject* btn = engine::SceneObject::Create("Button", panel);
  engine::Transform& t = btn->GetTransform();
  t.SetAnchoredPosition({40, -120});
  t.SetSizeDelta({300, 150});
  // Taken once, before the first round, so that a small error in each round would add up over the
  // ten instead of being compared with itself.
  const engine::Vector2 position = t.AnchoredPosition();
  const engine::Vector3 scale = t.LocalScale();
  for (int time = 0; time < 10; ++time) {
    SCOPED_TRACE(time);
    // Odd rounds end with the panel still enlarged and moved, so each round first puts it back at
    // rest.
    panel->GetTransform().SetLocalScale({1, 1, 1});
    panel->GetTransform().SetAnchoredPosition({0, 0});
    Manager().ShowTutorialBtn(&t, {0, 0, 0}, TutorialManager::Scale);
    // Lifted while the panel pops open; put back once it has settled, or while it is still moving.
    panel->GetTransform().SetLocalScale({1.04f, 1.04f, 1});
    panel->GetTransform().SetAnchoredPosition({12, 30});
    // 0.4 s is after the lift at 0.3 s and before the hand at 0.8 s.
    driver->StepSeconds(0.4f);
    ASSERT_EQ(btn->Parent(), Layer());
    // Even rounds return the button to a settled panel, odd ones to a moving one. If the button
    // kept its size on the screen through lift and return, each of the five even rounds would
    // multiply its scale by 1.04, giving about 1.22 at the end.
    if (time % 2 == 0) {
      panel->GetTransform().SetLocalScale({1, 1, 1});
      panel->GetTransform().SetAnchoredPosition({0, 0});
    }
    Manager().DeacTive(true);
    ASSERT_EQ(btn->Parent(), panel);
    EXPECT_EQ(t.AnchoredPosition(), position);
    EXPECT_EQ(t.LocalScale(), scale);
    EXPECT_EQ(t.SizeDelta(), (engine::Vector2{300, 150}));
  }
}
