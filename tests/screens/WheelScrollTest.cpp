#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/ScrollView.h"
#include "screens/MapPageController.h"
#include "screens/SelectLevelPageController.h"
#include "support/GameScenario.h"

using namespace TavroWordGame;

namespace {

// A desktop player scrolls the map and the level list with the mouse wheel, the pointer resting
// over them (the found-words list has its own test beside its others).
class WheelScroll : public GameScenario {
 protected:
  // Turns the wheel over the middle of the scroll view's viewport and lets the frame run.
  float TurnOver(const std::string& scrollPath, float notches) {
    engine::SceneObject* scroll = PointerDriver::Find(scrollPath);
    EXPECT_NE(scroll, nullptr) << scrollPath;
    if (!scroll) return 0;
    auto* view = scroll->GetComponent<engine::ScrollView>();
    test->Backend().SetPointer(PointerDriver::PointOf(view->viewport ? view->viewport->Owner() : *scroll), false);
    driver->Step();
    const float before = view->VerticalNormalizedPosition();
    test->Backend().TurnWheel({0, notches});
    driver->Step();
    return view->VerticalNormalizedPosition() - before;
  }
};

}  // namespace

TEST_F(WheelScroll, TheLevelListAndTheMapMoveUnderTheWheel) {
  StartAt(3, 0);
  ASSERT_NO_FATAL_FAILURE(Start());
  driver->StepSeconds(1);
  const std::string list = "Canvas/Pages/SelectLevel/Content/Panel/Scroll";
  EXPECT_LT(TurnOver(list, -1), 0) << "toward the player: on down the list";
  EXPECT_GT(TurnOver(list, 1), 0) << "away: back up";

  test->Backend().PressBack();
  ASSERT_TRUE(driver->StepUntil([] { return !SelectLevelPageController::Instance()->show(); }, 2));
  driver->StepSeconds(1);
  const std::string map = "Canvas/Pages/Map/Content/Scroll";
  EXPECT_GT(TurnOver(map, 2), 0) << "away: up the map, toward later seasons";
  EXPECT_LT(TurnOver(map, -1), 0);
}
