#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "screens/MainMenuPageController.h"
#include "screens/ResultPageController.h"
#include "support/GameScenario.h"
#include "toolkit/CircleEffectController.h"
#include "toolkit/ParticleRectController.h"

using namespace engine;

namespace {

// Everything under root in tree order, which is the order of drawing.
void TreeOrder(SceneObject* root, std::vector<SceneObject*>& out) {
  out.push_back(root);
  for (size_t i = 0; i < root->ChildCount(); ++i) TreeOrder(root->Child(i), out);
}

bool IsEffect(const SceneObject& object) {
  for (const SceneObject* o = &object; o; o = o->Parent())
    if (o->GetComponent<ParticleRectController>() || o->GetComponent<Kivra::UI::Effect::CircleEffectController>())
      return true;
  return false;
}

// A button scrolled out of the window of the list that holds it cannot be pressed anyway.
bool ClippedAway(const SceneObject& button) {
  for (const SceneObject* o = button.Parent(); o; o = o->Parent())
    if (o->GetComponent<RectMask>()) return !o->GetTransform().ContainsWorldPoint(PointerDriver::PointOf(button));
  return false;
}

// Every active, interactable button in view under root can be pressed.
bool AllPressable(SceneObject* root) {
  std::vector<SceneObject*> order;
  TreeOrder(root, order);
  for (SceneObject* o : order) {
    const auto* button = o->GetComponent<Button>();
    if (button && o->ActiveInHierarchy() && button->Interactable() && !ClippedAway(*o) &&
        !PointerDriver::IsReachable(*o))
      return false;
  }
  return true;
}

class BackgroundEffects : public GameScenario {
 protected:
  // The page's effects run, are drawn before (below) every button, never take the pointer, and
  // every button stays pressable while they run.
  void ExpectDecorationOnly(const std::string& pagePath) {
    SceneObject* page = PointerDriver::Find(pagePath);
    ASSERT_NE(page, nullptr);
    std::vector<SceneObject*> order;
    TreeOrder(page, order);
    std::vector<SceneObject*> buttons, effects;
    size_t firstButton = order.size(), lastEffect = 0;
    for (size_t i = 0; i < order.size(); ++i) {
      if (order[i]->GetComponent<Button>()) {
        buttons.push_back(order[i]);
        firstButton = std::min(firstButton, i);
      }
      if (order[i]->GetComponent<Image>() && IsEffect(*order[i])) {
        effects.push_back(order[i]);
        lastEffect = i;
        EXPECT_FALSE(order[i]->GetComponent<Image>()->raycastTarget) << order[i]->PathName();
      }
    }
    ASSERT_GE(effects.size(), 10u) << "the page has its sparkles and bubbles";
    ASSERT_FALSE(buttons.empty());
    EXPECT_LT(lastEffect, firstButton) << "every effect is drawn below every button";

    std::vector<Vector3> last;
    for (SceneObject* effect : effects) last.push_back(effect->GetTransform().Position());
    std::vector<bool> movedOnce(effects.size(), false);
    // Longer than a sparkle lives (one resting at its target waits there until it fades), so that
    // each one has come back at least once.
    for (int frame = 0; frame < 300; ++frame) {
      driver->Step();
      for (SceneObject* button : buttons) {
        if (!button->ActiveInHierarchy() || !button->GetComponent<Button>()->Interactable() || ClippedAway(*button))
          continue;
        const SceneObject* hit = EventSystem::Raycast(Scene::Current(), PointerDriver::PointOf(*button));
        ASSERT_TRUE(PointerDriver::IsReachable(*button))
            << button->PathName() << " is covered at frame " << frame << " by " << (hit ? hit->PathName() : "nothing");
      }
      for (size_t i = 0; i < effects.size(); ++i) {
        const Vector3 now = effects[i]->GetTransform().Position();
        if (!(now == last[i])) movedOnce[i] = true;
        last[i] = now;
      }
    }
    for (size_t i = 0; i < effects.size(); ++i) EXPECT_TRUE(movedOnce[i]) << effects[i]->PathName() << " stands still";
  }
};

}  // namespace

TEST_F(BackgroundEffects, TheResultPopUpSparklesBehindItsButtons) {
  engine::Random::Seed(5);
  StartAt(0, 2);
  Start();
  FinishCurrentLevel();
  // The level is paid when the show ends, with the coin flight under a cover; then the page is the player's.
  driver->StepSeconds(0.7f);
  ASSERT_TRUE(driver->StepUntil([] { return !PointerDriver::IsShown("Canvas/Overlay/UIManager/BlackScreen"); }, 4));
  ExpectDecorationOnly("Canvas/Pages/ResultScreen/Content");
}

TEST_F(BackgroundEffects, TheMainMenuAndTheMapSparkleBehindTheirButtons) {
  engine::Random::Seed(5);
  StartAt(0, 2);  // a returning player: no first-start hand over the buttons
  Launch();
  TavroWordGame::MainMenuPageController& menu = *TavroWordGame::MainMenuPageController::Instance();
  ASSERT_TRUE(driver->StepUntil([&] { return menu.show(); }, 3));
  driver->StepSeconds(1);
  ExpectDecorationOnly("Canvas/Pages/MainMenu/Content");

  ASSERT_TRUE(driver->Tap(menu.PlayButton()->GameObject())) << driver->LastProblem();
  ASSERT_TRUE(
      driver->StepUntil([] { return TavroWordGame::PageChanger::CurrentPage == TavroWordGame::PagesEnum::Map; }, 3));
  // The season buttons grow one after another; the check starts once every one in view has grown.
  ASSERT_TRUE(driver->StepUntil([] { return AllPressable(PointerDriver::Find("Canvas/Pages/Map/Content")); }, 8));
  ExpectDecorationOnly("Canvas/Pages/Map/Content");
}
