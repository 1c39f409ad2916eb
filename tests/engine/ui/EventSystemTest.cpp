#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

class EventSystemTest : public ::testing::Test {
 protected:
  // A canvas with two 100 x 100 images side by side at (100, 100) and (300, 100), and a third one
  // drawn over the first.
  void SetUp() override {
    canvas = SceneObject::Create("Canvas");
    canvas->GetTransform().SetSizeDelta({1080, 1920});
    // Half of 1080 x 1920, so the canvas spans (0, 0) to (1080, 1920). With their anchors at its
    // corner, the items' anchored positions are then the same numbers as the pointer positions.
    canvas->GetTransform().SetAnchoredPosition({540, 960});
    a = MakeItem("A", {100, 100});
    b = MakeItem("B", {300, 100});
  }

  // The listeners keep the name pointer itself, not a copy of the text, so it must outlive the
  // item; the string literals passed here do.
  SceneObject* MakeItem(const char* name, Vector2 center) {
    SceneObject* item = SceneObject::Create(name, canvas);
    item->GetTransform().SetAnchorMin({0, 0});
    item->GetTransform().SetAnchorMax({0, 0});
    item->GetTransform().SetAnchoredPosition(center);
    item->AddComponent<Image>();
    auto* events = item->AddComponent<PointerEvents>();
    events->pointerEnter.AddListener(
        [this, name](const PointerEventData&) { log.push_back(std::string("enter ") + name); });
    events->pointerExit.AddListener(
        [this, name](const PointerEventData&) { log.push_back(std::string("exit ") + name); });
    events->pointerDown.AddListener(
        [this, name](const PointerEventData&) { log.push_back(std::string("down ") + name); });
    events->pointerUp.AddListener([this, name](const PointerEventData&) { log.push_back(std::string("up ") + name); });
    return item;
  }

  TestEngine test;
  SceneObject* canvas = nullptr;
  SceneObject* a = nullptr;
  SceneObject* b = nullptr;
  std::vector<std::string> log;
};

}  // namespace

TEST_F(EventSystemTest, PressDragAndReleaseAcrossItems) {
  test.Backend().SetPointer({100, 100}, true);
  test.Step();
  test.Backend().SetPointer({200, 100}, true);  // between the two: over the canvas only
  test.Step();
  test.Backend().SetPointer({300, 100}, true);
  test.Step();
  test.Backend().SetPointer({300, 100}, false);
  test.Step();
  // A covers x from 50 to 150 and B from 250 to 350, so 200 hits neither. B is entered with the
  // button already held and gets no down, and the release goes to A although the pointer is over
  // B.
  const std::vector<std::string> expected = {"enter A", "down A", "exit A", "enter B", "up A"};
  EXPECT_EQ(log, expected) << "up goes to the object that was pressed";
}

// A slow frame sees the press and the moves after it together: the press still goes to what was
// under the pointer when it went down, and the hover then follows to where it went.
TEST_F(EventSystemTest, APressAndAMoveInOneFramePressWhereThePointerWentDown) {
  test.Backend().SetPointer({100, 100}, true);
  test.Backend().SetPointer({300, 100}, true);
  test.Step();
  test.Backend().SetPointer({300, 100}, false);
  test.Step();
  const std::vector<std::string> expected = {"enter A", "down A", "exit A", "enter B", "up A"};
  EXPECT_EQ(log, expected);
}

TEST_F(EventSystemTest, TheTopMostTargetWinsAndInactiveOrNonTargetsAreSkipped) {
  SceneObject* cover = MakeItem("Cover", {100, 100});  // later in tree order: drawn on top
  EXPECT_EQ(EventSystem::Raycast(test.Engine().GetScene(), {100, 100}), cover);
  cover->GetComponent<Image>()->raycastTarget = false;
  EXPECT_EQ(EventSystem::Raycast(test.Engine().GetScene(), {100, 100}), a);
  a->SetActive(false);
  EXPECT_EQ(EventSystem::Raycast(test.Engine().GetScene(), {100, 100}), nullptr);
  // A is active again, so only the group added next can be what hides it from the raycast.
  a->SetActive(true);
  a->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  EXPECT_EQ(EventSystem::Raycast(test.Engine().GetScene(), {100, 100}), nullptr);
}

// The hit test runs again only when the pointer or the scene changed, so hover must still follow
// content that moves, hides or appears under a pointer at rest.
TEST_F(EventSystemTest, HoverFollowsTheSceneUnderARestingPointer) {
  EventSystem& events = test.Engine().Events();
  test.Backend().SetPointer({100, 100}, false);
  test.Step();
  // Taken after the first step, which had to look because the pointer had moved. The three steps
  // that follow must not raise it.
  const uint64_t looked = events.RaycastCount();
  test.Step(3);
  EXPECT_EQ(events.RaycastCount(), looked) << "nothing moved: the last hit stands";

  a->GetTransform().SetAnchoredPosition({700, 100});  // A slides away, B slides in
  // B now covers x from 60 to 160, and so lies under the pointer at 100.
  b->GetTransform().SetAnchoredPosition({110, 100});
  test.Step();
  // A shift of 1000 to the right puts B's centre at 1110. B's own position is unchanged, so hover
  // must also notice when a parent moves.
  canvas->GetTransform().SetAnchoredPosition({1540, 960});  // the whole canvas moves off
  test.Step();
  canvas->GetTransform().SetAnchoredPosition({540, 960});
  test.Step();
  b->SetActive(false);  // an inactive object hears nothing, not even its exit
  test.Step();
  SceneObject* cover = MakeItem("Cover", {100, 100});
  test.Step();
  // Only the image is disabled and the object stays active, so Cover still hears its exit, whereas
  // B above did not.
  cover->GetComponent<Image>()->SetEnabled(false);
  test.Step();
  const std::vector<std::string> expected = {"enter A", "exit A",      "enter B",   "exit B",
                                             "enter B", "enter Cover", "exit Cover"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(events.Hovered(), nullptr);
}

TEST_F(EventSystemTest, ButtonsClickOnPressAndReleaseOverThemWhileInteractable) {
  auto* button = b->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  // Press and release each get a step of their own; set together before a single step, the press
  // would be overwritten and not seen.
  auto tap = [&](Vector2 down, Vector2 up) {
    test.Backend().SetPointer(down, true);
    test.Step();
    test.Backend().SetPointer(up, false);
    test.Step();
  };
  tap({300, 100}, {310, 100});
  EXPECT_EQ(clicks, 1);
  // The press lands on B and the release on A, so neither the press nor the release alone makes a
  // click.
  tap({300, 100}, {100, 100});  // released elsewhere
  EXPECT_EQ(clicks, 1);
  button->SetInteractable(false);
  tap({300, 100}, {300, 100});
  EXPECT_EQ(clicks, 1);
  button->SetInteractable(true);
  // The button itself is interactable again, so what holds back this click is the group on the
  // same object.
  b->AddComponent<CanvasGroup>()->interactable = false;
  tap({300, 100}, {300, 100});
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, AListenerThatThrowsIsLoggedAndTheGameGoesOn) {
  auto* button = a->AddComponent<Button>();
  button->onClick.AddListener([] { throw std::runtime_error("no such page"); });
  LogCapture capture;
  test.Backend().SetPointer({100, 100}, true);
  test.Step();
  test.Backend().SetPointer({100, 100}, false);
  test.Step();
  EXPECT_TRUE(capture.Contains("no such page"));
  // One more step after the throw shows that the engine still runs; an exception escaping from any
  // Step would fail the test.
  test.Step();
}
