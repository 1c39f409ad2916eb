/*
 * Turns a simulated wheel over a scroll view and reads where its content ends up. The fixture
 * builds the view and steps once, so each test starts with the content at its top; Wheel() then
 * sets the pointer, turns the wheel and steps, so that one frame sees both. The second test mixes
 * the wheel with a finger's drag and with the coast that follows it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

// A viewport of 600 x 1000 centred on the canvas over a column of 3000, resting at its top, with a
// button on the content (the wheel is often turned over one).
class ScrollViewWheel : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->GetTransform().SetSizeDelta({1080, 1920});
    canvas->GetTransform().SetAnchoredPosition({540, 960});
    SceneObject* view = SceneObject::Create("View", canvas);
    view->GetTransform().SetSizeDelta({600, 1000});
    view->AddComponent<Image>()->color = {0, 0, 0, 0};
    SceneObject* contentObject = SceneObject::Create("Content", view);
    Transform& c = contentObject->GetTransform();
    // Anchored and pivoted at the view's top edge, the content has y 0 when its top meets that
    // edge, and a growing y moves it up to show what is further down.
    c.SetAnchorMin({0, 1});
    c.SetAnchorMax({1, 1});
    c.SetPivot({0.5f, 1});
    c.SetSizeDelta({0, 3000});
    SceneObject* button = SceneObject::Create("Button", contentObject);
    button->GetTransform().SetSizeDelta({600, 3000});
    button->AddComponent<Image>();
    button->AddComponent<Button>();
    scroll = view->AddComponent<ScrollView>();
    scroll->content = &c;
    test.Step();
  }
  float ContentY() const { return scroll->content->AnchoredPosition().y; }
  void Wheel(Vector2 notches, Vector2 at = {540, 960}) {
    test.Backend().SetPointer(at, false);
    test.Backend().TurnWheel(notches);
    test.Step();
  }

  TestEngine test;
  ScrollView* scroll = nullptr;
};

}  // namespace

TEST_F(ScrollViewWheel, EachNotchMovesTheContentByItsStepWithinTheEnds) {
  ASSERT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1) << "at the top";
  Wheel({0, -1});  // toward the player: on down the column
  EXPECT_FLOAT_EQ(ContentY(), scroll->wheelStep);
  Wheel({0, -2});
  EXPECT_FLOAT_EQ(ContentY(), 3 * scroll->wheelStep);
  Wheel({0, 1});
  EXPECT_FLOAT_EQ(ContentY(), 2 * scroll->wheelStep);
  // From two steps down, ten notches up would end at minus eight steps, so the position is held at
  // 0.
  Wheel({0, 10});
  EXPECT_FLOAT_EQ(ContentY(), 0) << "no further than the top";
  Wheel({0, -100});
  // The furthest position is the content's height less the view's: 3000 - 1000 = 2000.
  EXPECT_FLOAT_EQ(ContentY(), 2000) << "no further than the bottom";
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0);
  // The view spans x 240 to 840, so x 100 is beside it.
  Wheel({0, 1}, {100, 960});
  EXPECT_FLOAT_EQ(ContentY(), 2000) << "a wheel turned beside the view leaves it";
  Wheel({3, 0});
  EXPECT_FLOAT_EQ(ContentY(), 2000) << "a sideways turn does nothing to a column";
}

TEST_F(ScrollViewWheel, TheWheelStopsACoastAndWaitsWhileTheFingerDrags) {
  // Starting five steps down leaves room to move either way, so neither end can hide a wrong
  // movement.
  Wheel({0, -5});
  Vector2 pointer = {540, 900};
  test.Backend().SetPointer(pointer, true);
  test.Step();
  // Several frames of steady movement give the content a speed to coast with after the release.
  for (int frame = 0; frame < 4; ++frame) {
    pointer.y += 30;
    test.Backend().SetPointer(pointer, true);
    test.Step();
  }
  const float dragged = ContentY();
  pointer.y += 30;
  test.Backend().SetPointer(pointer, true);
  // The notch arrives in the same frame as a drag of 30; if it counted, the content would move by
  // a wheel step as well.
  test.Backend().TurnWheel({0, -1});
  test.Step();
  EXPECT_FLOAT_EQ(ContentY(), dragged + 30) << "the finger alone moves the content";
  test.Backend().LiftPointer();
  test.Step();
  ASSERT_GT(scroll->Velocity().y, 0) << "coasting";
  const float coasting = ContentY();
  Wheel({0, 1}, pointer);
  EXPECT_FLOAT_EQ(scroll->Velocity().y, 0);
  EXPECT_FLOAT_EQ(ContentY(), coasting - scroll->wheelStep);
  // Any speed left over would show as drift during these frames.
  test.Step(10);
  EXPECT_FLOAT_EQ(ContentY(), coasting - scroll->wheelStep) << "and the content rests where the wheel put it";
}
