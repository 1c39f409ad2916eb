#include "engine/platform/sdl/CanvasViewport.h"

#include <gtest/gtest.h>

namespace engine::sdl {
namespace {

constexpr float kCanvasWidth = 1080;
constexpr float kCanvasHeight = 1920;

struct FitCase {
  int32_t outputWidth, outputHeight;
  float scale, offsetX, offsetY;
};

TEST(CanvasViewportTest, FitsTheCanvasAndLetterboxesTheRest) {
  const FitCase cases[] = {
      {1080, 1920, 1.0f, 0, 0},       // the reference size
      {540, 960, 0.5f, 0, 0},         // same shape, half size
      {1080, 1080, 0.5625f, 236, 0},  // too wide: bars left and right
      {540, 1200, 0.5f, 0, 120},      // too tall: bars above and below
  };
  for (const auto& c : cases) {
    auto viewport = CanvasViewport::Fit(kCanvasWidth, kCanvasHeight, c.outputWidth, c.outputHeight);
    EXPECT_FLOAT_EQ(viewport.Scale(), c.scale) << c.outputWidth << "x" << c.outputHeight;
    EXPECT_FLOAT_EQ(viewport.OffsetX(), c.offsetX) << c.outputWidth << "x" << c.outputHeight;
    EXPECT_FLOAT_EQ(viewport.OffsetY(), c.offsetY) << c.outputWidth << "x" << c.outputHeight;
  }
}

struct PointerCase {
  int32_t windowWidth, windowHeight;  // window units, as pointer events report them
  int32_t outputWidth, outputHeight;  // drawable pixels
  Vector2 window;
  Vector2 canvas;
};

TEST(CanvasViewportTest, MapsPointerPositionsFromWindowToCanvasAtTwoWindowSizes) {
  const PointerCase cases[] = {
      // 540 x 960: plain half scale.
      {540, 960, 540, 960, {0, 0}, {0, 0}},
      {540, 960, 540, 960, {270, 480}, {540, 960}},
      {540, 960, 540, 960, {540, 960}, {1080, 1920}},
      // 1000 x 1000: canvas scaled by 1000/1920, its left edge at the whole pixel 218; a point on the left bar lies
      // left of it.
      {1000, 1000, 1000, 1000, {500, 500}, {541.44f, 960}},
      {1000, 1000, 1000, 1000, {218, 0}, {0, 0}},
      {1000, 1000, 1000, 1000, {100, 1000}, {-226.56f, 1920}},
      // High-DPI: 540 x 960 window units over 1080 x 1920 pixels.
      {540, 960, 1080, 1920, {135, 240}, {270, 480}},
  };
  for (const auto& c : cases) {
    auto viewport = CanvasViewport::Fit(kCanvasWidth, kCanvasHeight, c.outputWidth, c.outputHeight);
    Vector2 output =
        CanvasViewport::WindowToOutput(c.window, c.windowWidth, c.windowHeight, c.outputWidth, c.outputHeight);
    Vector2 canvas = viewport.OutputToCanvas(output);
    EXPECT_NEAR(canvas.x, c.canvas.x, 0.01f) << c.windowWidth << "x" << c.windowHeight << " at " << c.window.x;
    EXPECT_NEAR(canvas.y, c.canvas.y, 0.01f) << c.windowWidth << "x" << c.windowHeight << " at " << c.window.y;
    Vector2 back = viewport.CanvasToOutput(canvas);
    EXPECT_NEAR(back.x, output.x, 0.01f);
    EXPECT_NEAR(back.y, output.y, 0.01f);
  }
}

TEST(CanvasViewportTest, DegenerateOutputKeepsAnIdentityMapping) {
  auto viewport = CanvasViewport::Fit(kCanvasWidth, kCanvasHeight, 0, 0);
  EXPECT_FLOAT_EQ(viewport.Scale(), 1);
  Vector2 canvas = viewport.OutputToCanvas({10, 20});
  EXPECT_FLOAT_EQ(canvas.x, 10);
  EXPECT_FLOAT_EQ(canvas.y, 20);
}

}  // namespace
}  // namespace engine::sdl
