#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {
void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// A 1080 x 1920 canvas whose bottom-left corner is the world origin.
SceneObject* MakeCanvas() {
  SceneObject* canvas = SceneObject::Create("Canvas");
  Transform& t = canvas->GetTransform();
  t.SetSizeDelta({1080, 1920});
  t.SetAnchoredPosition({540, 960});
  return canvas;
}
}  // namespace

TEST(Transform, AnchorsPivotAndSize) {
  TestEngine test;
  SceneObject* canvas = MakeCanvas();
  SceneObject* panel = SceneObject::Create("Panel", canvas);
  Transform& t = panel->GetTransform();
  // Stretched across the top half, 100 units in from each side.
  t.SetAnchorMin({0, 0.5f});
  t.SetAnchorMax({1, 1});
  t.SetSizeDelta({-200, 0});
  t.SetPivot({0.5f, 1});
  t.SetAnchoredPosition({0, -10});
  EXPECT_EQ(t.Size(), (Vector2{880, 960}));
  ExpectNear(t.LocalPosition(), {0, 950, 0});  // the pivot: top centre, 10 below the canvas top
  ExpectNear(t.Position(), {540, 1910, 0});
  const auto corners = t.WorldCorners();
  ExpectNear(corners[0], {100, 950, 0});
  ExpectNear(corners[2], {980, 1910, 0});
  EXPECT_TRUE(t.ContainsWorldPoint({500, 1500}));
  EXPECT_FALSE(t.ContainsWorldPoint({50, 1500}));

  t.SetLocalPosition({10, 900, 0});
  EXPECT_NEAR(t.AnchoredPosition().x, 10, 1e-3f);
  EXPECT_NEAR(t.AnchoredPosition().y, -60, 1e-3f);
}

TEST(Transform, WorldAndLocalConversionWithRotationAndScale) {
  TestEngine test;
  SceneObject* canvas = MakeCanvas();
  SceneObject* wheel = SceneObject::Create("Wheel", canvas);
  wheel->GetTransform().SetLocalScale({2, 2, 1});
  wheel->GetTransform().SetLocalEulerAngles({0, 0, 90});
  SceneObject* item = SceneObject::Create("Item", wheel);
  item->GetTransform().SetLocalPosition({10, 0, 0});
  // 10 along x, scaled by 2 and turned a quarter: 20 up from the canvas centre.
  ExpectNear(item->GetTransform().Position(), {540, 980, 0});
  ExpectNear(wheel->GetTransform().InverseTransformPoint({540, 980, 0}), {10, 0, 0});
  item->GetTransform().SetPosition({500, 960, 0});
  ExpectNear(item->GetTransform().LocalPosition(), {0, 20, 0});

  // Re-parenting keeps the world position unless asked not to.
  item->SetParent(canvas);
  ExpectNear(item->GetTransform().Position(), {500, 960, 0});
  EXPECT_NEAR(item->GetTransform().LossyScale().x, 2, 1e-4f);
}

// World matrices are cached: every change of an ancestor, of the object itself or of its parent
// must reach what it reports next.
TEST(Transform, CachedWorldStateFollowsEveryChangeAbove) {
  TestEngine test;
  SceneObject* canvas = MakeCanvas();
  SceneObject* panel = SceneObject::Create("Panel", canvas);
  SceneObject* item = SceneObject::Create("Item", panel);
  panel->GetTransform().SetSizeDelta({200, 200});
  item->GetTransform().SetAnchorMin({1, 1});
  item->GetTransform().SetAnchorMax({1, 1});
  item->GetTransform().SetSizeDelta({20, 20});
  ExpectNear(item->GetTransform().Position(), {640, 1060, 0});  // the panel's top-right corner
  EXPECT_TRUE(item->GetTransform().ContainsWorldPoint({645, 1065}));

  canvas->GetTransform().SetAnchoredPosition({440, 960});  // the grandparent moves
  ExpectNear(item->GetTransform().Position(), {540, 1060, 0});
  EXPECT_FALSE(item->GetTransform().ContainsWorldPoint({645, 1065}));
  panel->GetTransform().SetSizeDelta({400, 200});  // the parent's size moves the anchor
  ExpectNear(item->GetTransform().Position(), {640, 1060, 0});
  panel->GetTransform().SetLocalScale({2, 2, 1});
  ExpectNear(item->GetTransform().Position(), {840, 1160, 0});
  EXPECT_TRUE(item->GetTransform().ContainsWorldPoint({855, 1175}));  // 40 x 40 on the canvas now
  panel->GetTransform().SetLocalEulerAngles({0, 0, 180});
  ExpectNear(item->GetTransform().Position(), {40, 760, 0});

  item->SetParent(canvas, false);  // a new parent, the same local values
  ExpectNear(item->GetTransform().Position(), {980, 1920, 0});
  item->GetTransform().SetPosition({100, 100, 0});
  ExpectNear(item->GetTransform().Position(), {100, 100, 0});
  ExpectNear(item->GetTransform().InverseTransformPoint({110, 100, 0}), {10, 0, 0});
}
