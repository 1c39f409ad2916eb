#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/WindowBackend.h"
#include "engine/platform/sdl/PixelImage.h"
#include "engine/platform/sdl/ScreenCapture.h"
#include "engine/platform/sdl/TextRasterizer.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/PolylineRenderer.h"
#include "engine/ui/TextLabel.h"
#include "support/CanvasScene.h"
#include "support/SdlTestSupport.h"
#include "support/TestEngine.h"
#include "support/XvfbDisplay.h"
#include "toolkit/PersianTextFixHelper.h"

namespace {

using engine::sdl::PixelImage;
using engine::sdl::testing::PixelAtCanvas;
using engine::sdl::testing::Place;
using engine::sdl::testing::Rgb;

constexpr float kScale = 0.5f;  // a 540 x 960 window shows the canvas at half size

// The game's window backend in a real window on a private X server, drawing a small canvas: Persian
// words, a tinted sprite, a radial fill and a traced line. The screenshot shows each where it was put.
// The software renderer draws into the window itself; OpenGL (Mesa's, under Xvfb) draws into a frame
// texture that capture reads after the present.
class WindowedCanvasTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (!display_.Display()) GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps.sh installs it)";
#ifdef __SANITIZE_ADDRESS__
    if (std::string(GetParam()) == "opengl") GTEST_SKIP() << "GL drivers do not pass the leak check";
#endif
    setenv("SDL_RENDER_DRIVER", GetParam(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::filesystem::create_directories(folder_.Path() / "Sprites");
    PixelImage white(8, 8);
    std::fill(white.argb.begin(), white.argb.end(), 0xFFFFFFFFu);
    ASSERT_TRUE(engine::sdl::ScreenCapture::SavePng(white, folder_.Path() / "Sprites" / "white.png"));
  }

  XvfbDisplay display_;
  engine::sdl::testing::TempFolder folder_;
  ScopedAssets assets_{folder_.Path()};
};

TEST_P(WindowedCanvasTest, ScreenshotShowsEachThingWhereItWasDrawn) {
  std::string error;
  auto backend = engine::CreateWindowBackend({540, 960, "Tavro test"}, error);
  ASSERT_NE(backend, nullptr) << error;
  engine::Engine engine(std::move(backend));

  engine::SceneObject* canvas = engine::sdl::testing::CreateCanvas();
  auto* background = Place(canvas, "Background", {540, 960}, {1080, 1920})->AddComponent<engine::Image>();
  background->color = {0.1f, 0.1f, 0.3f};

  auto* tinted = Place(canvas, "Tinted", {270, 1600}, {300, 200})->AddComponent<engine::Image>();
  tinted->sprite = engine::Sprite{"white"};
  tinted->color = {1, 0, 0};

  auto* radial = Place(canvas, "Radial", {810, 1600}, {300, 300})->AddComponent<engine::Image>();
  radial->color = {1, 1, 0};
  radial->type = engine::Image::ImageType::Filled;
  radial->fillMethod = engine::Image::FillMethod::Radial360;
  radial->fillOrigin = 2;  // from the top, clockwise: a quarter is the upper-right quadrant
  radial->SetFillAmount(0.25f);

  auto* line = Place(canvas, "Line", {540, 500}, {100, 100})->AddComponent<engine::PolylineRenderer>();
  line->color = {0, 1, 0};
  line->thickness = 40;
  line->SetPoints({{-300, 0}, {300, 0}, {300, 300}});

  // "سلام دنیا" (hello world), prepared for the label as the game prepares every Persian text.
  const std::u16string words =
      PersianTextFixHelper::GetStringFixed(u"\u0633\u0644\u0627\u0645 \u062F\u0646\u06CC\u0627", 20);
  auto* label = Place(canvas, "Words", {540, 1100}, {1000, 200})->AddComponent<engine::TextLabel>();
  label->text = words;
  label->fontSize = 80;
  label->color = {1, 1, 1};

  engine.Frame();
  const auto shot = folder_.Path() / "shot.png";
  ASSERT_TRUE(engine.GetBackend().CaptureScreen(shot));
  auto image = engine::sdl::ScreenCapture::LoadPng(shot);
  ASSERT_TRUE(image.has_value());
  ASSERT_EQ(image->width, 540);
  ASSERT_EQ(image->height, 960);
  const uint32_t back = Rgb(PixelAtCanvas(*image, {20, 20}, kScale));
  EXPECT_NEAR(PixelImage::Blue(back), 77, 1);

  // The tinted sprite.
  EXPECT_EQ(Rgb(PixelAtCanvas(*image, {270, 1600}, kScale)), 0xFF0000u);
  EXPECT_EQ(Rgb(PixelAtCanvas(*image, {270, 1720}, kScale)), back);
  // The radial fill: only its upper-right quadrant.
  EXPECT_EQ(Rgb(PixelAtCanvas(*image, {810 + 70, 1600 + 70}, kScale)), 0xFFFF00u);
  EXPECT_EQ(Rgb(PixelAtCanvas(*image, {810 - 70, 1600 + 70}, kScale)), back);
  EXPECT_EQ(Rgb(PixelAtCanvas(*image, {810 + 70, 1600 - 70}, kScale)), back);
  // The line: along both segments, not beside them.
  EXPECT_EQ(Rgb(PixelAtCanvas(*image, {540, 500}, kScale)), 0x00FF00u);
  EXPECT_EQ(Rgb(PixelAtCanvas(*image, {840, 650}, kScale)), 0x00FF00u);
  EXPECT_EQ(Rgb(PixelAtCanvas(*image, {540, 560}, kScale)), back);

  // The words: white ink inside the label's rectangle, as wide as the same text rasterised alone.
  int32_t left = image->width, right = -1, whiteOutside = 0;
  for (int32_t y = 0; y < image->height; ++y)
    for (int32_t x = 0; x < image->width; ++x) {
      if (Rgb(image->At(x, y)) != 0xFFFFFFu) continue;
      const bool inLabel = y >= (1920 - 1200) * kScale && y < (1920 - 1000) * kScale;
      if (!inLabel) {
        ++whiteOutside;
        continue;
      }
      left = std::min(left, x);
      right = std::max(right, x);
    }
  EXPECT_EQ(whiteOutside, 0);
  ASSERT_GT(right, left);
  engine::sdl::TextRasterizer rasterizer;
  PixelImage alone = rasterizer.Rasterize(words, {40, false, engine::sdl::TextAlign::Center, 0, 1});
  int32_t aloneLeft = alone.width, aloneRight = -1;
  for (int32_t y = 0; y < alone.height; ++y)
    for (int32_t x = 0; x < alone.width; ++x)
      if (PixelImage::Alpha(alone.At(x, y)) == 255) {
        aloneLeft = std::min(aloneLeft, x);
        aloneRight = std::max(aloneRight, x);
      }
  EXPECT_NEAR(right - left, aloneRight - aloneLeft, 2);
  // Centred in the label, which is centred on the canvas (the trailing space counts as text).
  EXPECT_NEAR(left, 270 - alone.width / 2 + aloneLeft, 2);
}

INSTANTIATE_TEST_SUITE_P(Renderers, WindowedCanvasTest, ::testing::Values("software", "opengl"),
                         [](const ::testing::TestParamInfo<const char*>& param) { return std::string(param.param); });

}  // namespace

namespace {

// A sliced panel of one colour, drawn at half its alpha over black at scales between whole pixels:
// its nine pieces meet with neither a gap (a dark line) nor an overlap (a light line, drawn twice).
TEST_P(WindowedCanvasTest, ASlicedPanelHasNoSeamsAtAnyScale) {
  std::string error;
  auto backend = engine::CreateWindowBackend({540, 960, "Tavro test"}, error);
  ASSERT_NE(backend, nullptr) << error;
  engine::Engine engine(std::move(backend));

  engine::SceneObject* canvas = engine::sdl::testing::CreateCanvas();
  Place(canvas, "Background", {540, 960}, {1080, 1920})->AddComponent<engine::Image>()->color = {0, 0, 0};
  engine::SceneObject* holder = Place(canvas, "Holder", {540, 960}, {10, 10});
  auto* panel = Place(holder, "Panel", {540, 960}, {701, 533})->AddComponent<engine::Image>();
  panel->sprite = engine::Sprite{"white"};
  panel->type = engine::Image::ImageType::Sliced;
  panel->sliceLeft = panel->sliceBottom = panel->sliceRight = panel->sliceTop = 3;
  panel->color = {1, 1, 1, 0.5f};

  for (const float scale : {0.6f, 0.77f, 0.93f, 1.04f, 1.06f, 1.37f}) {
    SCOPED_TRACE(scale);
    holder->GetTransform().SetLocalScale({scale, scale, 1});
    engine.Frame();
    const auto shot = folder_.Path() / "shot.png";
    ASSERT_TRUE(engine.GetBackend().CaptureScreen(shot));
    auto image = engine::sdl::ScreenCapture::LoadPng(shot);
    ASSERT_TRUE(image.has_value());
    const uint32_t inside = Rgb(PixelAtCanvas(*image, {540, 960}, kScale));
    ASSERT_NE(inside, 0u);
    // The panel's inside, two pixels in from its edge on the screen.
    const float halfWidth = 701 * scale * kScale / 2 - 2, halfHeight = 533 * scale * kScale / 2 - 2;
    int differing = 0;
    for (int y = static_cast<int>(480 - halfHeight); y <= static_cast<int>(480 + halfHeight); ++y)
      for (int x = static_cast<int>(270 - halfWidth); x <= static_cast<int>(270 + halfWidth); ++x)
        differing += Rgb(image->At(x, y)) != inside;
    EXPECT_EQ(differing, 0);
  }
}

}  // namespace
