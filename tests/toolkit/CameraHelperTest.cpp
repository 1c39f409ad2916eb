/*
 * Checks how a world point, seen through a camera, maps to a point measured from the middle of a
 * canvas. Each table row is expected to turn the point into a fraction of the camera's view,
 * subtract one half, and scale by the canvas size.
 */
#include "toolkit/CameraHelper.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/graphics/Camera.h"
#include "support/TestEngine.h"

namespace ZintarEngine {
namespace {
using engine::Camera;
using engine::Vector2;
using engine::Vector3;

TEST(CameraHelperTest, PutsWorldPointsOnTheCanvasRelativeToItsCentre) {
  TestEngine test;
  const Camera canvasView = Camera::CanvasView();
  // For the last row, x 2.5 lies at 0.75 of this view and y -5 at 0, so a 100 x 100 canvas gives
  // (0.25 * 100, -0.5 * 100) = (25, -50).
  const Camera small({0, 0, 0}, 5, 1);  // 10 x 10 units around the origin
  const struct {
    const char* what;
    const Camera& camera;
    Vector3 world;
    Vector2 canvasSize;
    Vector2 expected;
  } cases[] = {
      {"centre", canvasView, {540, 960}, {1080, 1920}, {0, 0}},
      {"bottom-left corner", canvasView, {0, 0}, {1080, 1920}, {-540, -960}},
      {"top-right corner", canvasView, {1080, 1920}, {1080, 1920}, {540, 960}},
      {"top-left corner", canvasView, {0, 1920}, {1080, 1920}, {-540, 960}},
      {"outside, right and below", canvasView, {1620, -960}, {1080, 1920}, {1080, -1920}},
      {"wide canvas, right edge", canvasView, {1080, 960}, {800, 600}, {400, 0}},
      {"wide canvas, a quarter in", canvasView, {270, 480}, {800, 600}, {-200, -150}},
      {"another camera", small, {2.5f, -5, 3}, {100, 100}, {25, -50}},
  };
  for (const auto& c : cases) {
    engine::SceneObject* rect = engine::SceneObject::Create("Canvas");
    rect->GetTransform().SetSizeDelta(c.canvasSize);
    // The expected points hold only for this exact canvas size, so a mismatch ends the test before
    // the conversion is judged.
    ASSERT_EQ(rect->GetTransform().Size(), c.canvasSize) << c.what;
    const Vector2 got = CameraHelper::WorldToCanvasPoint(c.camera, c.world, rect->GetTransform());
    EXPECT_FLOAT_EQ(got.x, c.expected.x) << c.what;
    EXPECT_FLOAT_EQ(got.y, c.expected.y) << c.what;
  }
}

}  // namespace
}  // namespace ZintarEngine
