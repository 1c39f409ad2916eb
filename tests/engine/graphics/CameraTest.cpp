/*
 * Checks how a camera maps world points to viewport coordinates, where 0 to 1 spans the view from
 * bottom-left to top-right, values outside that range are kept, and z is the depth from the
 * camera. It also checks that a view without a positive size is refused.
 */
#include "engine/graphics/Camera.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace engine {
namespace {

struct ViewportCase {
  const char* what;
  Camera camera;
  Vector3 world;
  Vector3 viewport;
};

TEST(CameraTest, MapsWorldPointsAcrossItsView) {
  const Camera canvas = Camera::CanvasView();
  const Camera moved({100, 50, -10}, 50, 2);  // 200 x 100 units around (100, 50), 10 units behind z = 0
  const ViewportCase cases[] = {
      {"canvas bottom-left", canvas, {0, 0}, {0, 0, 0}},
      {"canvas top-right", canvas, {1080, 1920}, {1, 1, 0}},
      {"canvas centre", canvas, {540, 960}, {0.5f, 0.5f, 0}},
      {"right of the canvas, below it", canvas, {1620, -480}, {1.5f, -0.25f, 0}},
      {"depth is the distance along the view", canvas, {540, 960, 7}, {0.5f, 0.5f, 7}},
      {"a moved wide view: its bottom-left", moved, {0, 0, 0}, {0, 0, 10}},
      {"a moved wide view: a quarter in", moved, {50, 75, 0}, {0.25f, 0.75f, 10}},
  };
  // For the moved camera the view starts at x = 100 - 100 = 0 and y = 50 - 50 = 0, so (50, 75)
  // gives 50/200 = 0.25 and 75/100 = 0.75, at depth 0 - (-10) = 10.
  for (const ViewportCase& c : cases) {
    const Vector3 got = c.camera.WorldToViewportPoint(c.world);
    EXPECT_FLOAT_EQ(got.x, c.viewport.x) << c.what;
    EXPECT_FLOAT_EQ(got.y, c.viewport.y) << c.what;
    EXPECT_FLOAT_EQ(got.z, c.viewport.z) << c.what;
  }
  EXPECT_EQ(canvas.ViewSize(), Vector2(1080, 1920));
}

TEST(CameraTest, RefusesAViewOfNoSize) {
  EXPECT_THROW(Camera({0, 0, 0}, 0, 1), std::invalid_argument);
  EXPECT_THROW(Camera({0, 0, 0}, 1, -1), std::invalid_argument);
}

}  // namespace
}  // namespace engine
