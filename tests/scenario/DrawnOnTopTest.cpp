#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "screens/DailyRewardPage.h"
#include "screens/MainMenuPageController.h"
#include "screens/MapPageController.h"
#include "screens/PausePopUpController.h"
#include "screens/RatePopUpController.h"
#include "support/DrawnFrame.h"
#include "support/GameScenario.h"
#include "toolkit/CircleEffectController.h"
#include "toolkit/ParticleRectController.h"

// What the shipped game draws on top, read from the frames the headless backend records: the board
// never shows over the result card while it comes in, and the decorations of a page stay behind its
// labels and buttons and behind every pop-up over it.

using namespace TavroWordGame;
using engine::SceneObject;
using engine::testing::DrawnFrame;

namespace {

bool Within(const SceneObject* object, const SceneObject& root) {
  for (const SceneObject* o = object; o; o = o->Parent())
    if (o == &root) return true;
  return false;
}

template <class T>
bool OnOrAbove(const SceneObject* object) {
  for (const SceneObject* o = object; o; o = o->Parent())
    if (o->GetComponent<T>()) return true;
  return false;
}

bool IsDecoration(const SceneObject* object) {
  return OnOrAbove<Kivra::UI::Effect::CircleEffectController>(object) || OnOrAbove<ParticleRectController>(object);
}

class DrawnOnTop : public GameScenario {
 protected:
  void SetUp() override {
    GameScenario::SetUp();
    engine::Random::Seed(27);  // the same bubbles and sparkles on every run
  }
  DrawnFrame Frame() { return DrawnFrame(test->Backend().LastDrawList()); }

  // Steps the game for a while and checks every frame: no decoration shows over a label or button of
  // the page, over anything of the pop-up shown over it, or over a label or button of the page beneath
  // it (null for none). Over means drawn later, overlapping, with no opaque surface of the
  // page drawn between the two over all of the overlap.
  void ExpectDecorationsBehind(const SceneObject& page, const SceneObject* popUp, const SceneObject* beneath,
                               float seconds) {
    int decorated = 0;
    const int frames = static_cast<int>(seconds * 60);
    for (int frame = 0; frame < frames; ++frame) {
      driver->Step();
      const DrawnFrame drawn = Frame();
      std::vector<const DrawnFrame::Item*> covered;   // what a decoration must never show over
      std::vector<const DrawnFrame::Item*> surfaces;  // opaque images of the page that hide what is below
      for (const DrawnFrame::Item& item : drawn.Items()) {
        if (!item.Shown()) continue;
        const bool labelOrButton = item.kind == engine::DrawList::Kind::Text || OnOrAbove<engine::Button>(item.source);
        const bool ofPage = Within(item.source, page), ofPopUp = popUp && Within(item.source, *popUp);
        // Wherever it hangs in the tree, a decoration stays under the pop-up, unless it is the pop-up's own;
        // the page beneath keeps its own effects under the page over it.
        const bool decoration = !ofPopUp && !(beneath && Within(item.source, *beneath)) && IsDecoration(item.source);
        if ((ofPage && !decoration && labelOrButton) || ofPopUp ||
            (beneath && labelOrButton && Within(item.source, *beneath)))
          covered.push_back(&item);
        if (ofPage && !decoration && item.kind == engine::DrawList::Kind::Image && item.color.a >= 0.999f)
          surfaces.push_back(&item);
        if (!decoration) continue;
        decorated += ofPage;
        for (const DrawnFrame::Item* below : covered) {
          const engine::DrawList::Rect overlap = item.visible.Intersect(below->visible);
          if (overlap.Empty()) continue;
          const bool hidden = std::any_of(surfaces.begin(), surfaces.end(), [&](const DrawnFrame::Item* surface) {
            return surface->order > below->order && surface->visible.Contains(overlap.min) &&
                   surface->visible.Contains(overlap.max);
          });
          if (!hidden) {
            ADD_FAILURE() << "frame " << frame << ": " << item.source->PathName() << " shows over "
                          << below->source->PathName();
            return;
          }
        }
      }
    }
    EXPECT_GT(decorated, 0) << page.PathName() << " shows no decoration at all";
  }
};

// From the first frame the result is shown until its show has ended, nothing of the board is on top
// anywhere over the card, and the card is opaque over whatever of the board is drawn there. (The
// coin flight's cover may come over it all at the end of the show.)
TEST_F(DrawnOnTop, NothingOfTheBoardShowsOverTheResultCardWhileItComesIn) {
  StartAt(0, 2);
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_TRUE(autoPlayer->OpenCurrentLevel()) << autoPlayer->Problem();
  const FeroltGameManager& board = *FeroltGameManager::Instance();
  ASSERT_TRUE(autoPlayer->TraceAnswers(*board.levelData())) << autoPlayer->Problem();
  const SceneObject& game = GamePageController::Instance()->GameObject();
  const ResultPageController& result = *ResultPageController::Instance();
  const SceneObject* card = PointerDriver::Find("Canvas/Pages/ResultScreen/Content/Panel");
  ASSERT_NE(card, nullptr);

  test->Backend().RecordDrawing();
  ASSERT_TRUE(driver->StepUntil([&] { return result.show(); }, 6)) << "the result does not open";
  int checked = 0;
  for (int frame = 0; frame < 45; ++frame, driver->Step()) {  // the show lasts well under 0.75 s
    SCOPED_TRACE("frame " + std::to_string(frame) + " of the result");
    const DrawnFrame drawn = Frame();
    const DrawnFrame::Item* surface = nullptr;
    for (const DrawnFrame::Item* item : drawn.Of(*card))
      if (item->source == card && item->Shown()) surface = item;
    ASSERT_NE(surface, nullptr) << "the card is not drawn: the board shows where it stands";
    // A grid of points over the card, clear of its rounded corners.
    const engine::DrawList::Rect area = surface->visible;
    const float insetX = (area.max.x - area.min.x) * 0.06f, insetY = (area.max.y - area.min.y) * 0.06f;
    constexpr int kSteps = 16;
    const float stepX = (area.max.x - area.min.x - 2 * insetX) / kSteps;
    const float stepY = (area.max.y - area.min.y - 2 * insetY) / kSteps;
    for (int i = 0; i <= kSteps; ++i)
      for (int j = 0; j <= kSteps; ++j) {
        const engine::Vector2 point{area.min.x + insetX + stepX * static_cast<float>(i),
                                    area.min.y + insetY + stepY * static_cast<float>(j)};
        const DrawnFrame::Item* top = drawn.TopAt(point);
        ASSERT_TRUE(top && !Within(top->source, game))
            << (top ? top->source->PathName() : std::string("nothing")) << " is on top of the card at (" << point.x
            << ", " << point.y << ")";
        // The last opaque thing of the card there must come after everything of the board there.
        size_t boardLast = 0, cardOpaque = 0;
        bool boardThere = false, opaqueThere = false;
        for (const DrawnFrame::Item& item : drawn.Items()) {
          if (!item.Shown() || !item.visible.Contains(point)) continue;
          if (Within(item.source, game)) boardThere = true, boardLast = item.order;
          if (Within(item.source, *card) && item.kind == engine::DrawList::Kind::Image && item.color.a >= 0.999f)
            opaqueThere = true, cardOpaque = item.order;
        }
        ASSERT_TRUE(!boardThere || (opaqueThere && cardOpaque > boardLast))
            << "the board shows through the card at (" << point.x << ", " << point.y << "), card alpha "
            << surface->color.a;
        ++checked;
      }
  }
  EXPECT_GT(checked, 0);
}

// The main menu under the daily reward, the map under the pause pop-up and the result (over the board)
// under the rating request: their bubbles and sparkles stay behind every label and button, behind the
// pop-up over them, and off the board's labels and buttons beneath the result's see-through dimmer.
TEST_F(DrawnOnTop, DecorationsStayBehindLabelsButtonsAndPopUps) {
  StartAt(1, 0);  // a returning player: the daily reward is offered over the main menu
  Launch();
  test->Backend().RecordDrawing();
  const SceneObject& menu = MainMenuPageController::Instance()->GameObject();
  DailyRewardPage& daily = *DailyRewardPage::Instance();
  ASSERT_TRUE(driver->StepUntil([&] { return MainMenuPageController::Instance()->show() && daily.show(); }, 4));
  {
    SCOPED_TRACE("main menu under the daily reward");
    ExpectDecorationsBehind(menu, &daily.GameObject(), nullptr, 2);
  }
  ASSERT_NO_FATAL_FAILURE(TapWhenReady("Canvas/Pages/DailyReward/Content/Panel/OkBtn"));
  ASSERT_TRUE(driver->StepUntil([&] { return !daily.show(); }, 2));
  {
    SCOPED_TRACE("main menu");
    ExpectDecorationsBehind(menu, nullptr, nullptr, 2);
  }

  ASSERT_NO_FATAL_FAILURE(TapWhenReady("Canvas/Pages/MainMenu/Content/Play"));
  MapPageController& map = *MapPageController::Instance();
  ASSERT_TRUE(driver->StepUntil([&] { return map.show(); }, 3));
  driver->StepSeconds(0.5f);
  PausePopUpController& pause = *PausePopUpController::Instance();
  pause.Show();
  {
    SCOPED_TRACE("map under the pause pop-up");
    ExpectDecorationsBehind(map.GameObject(), &pause.GameObject(), nullptr, 2);
  }
  pause.Hide();
  driver->StepSeconds(1);

  ASSERT_NO_FATAL_FAILURE(WalkToLevelList(1));
  ASSERT_NO_FATAL_FAILURE(FinishCurrentLevel());
  const SceneObject& result = ResultPageController::Instance()->GameObject();
  const SceneObject& game = GamePageController::Instance()->GameObject();
  {
    SCOPED_TRACE("result");
    ExpectDecorationsBehind(result, nullptr, &game, 2);
  }
  RatePopUpController& rate = *RatePopUpController::Instance();
  rate.Show();
  {
    SCOPED_TRACE("result under the rating request");
    ExpectDecorationsBehind(result, &rate.GameObject(), &game, 1.5f);
  }
}

}  // namespace
