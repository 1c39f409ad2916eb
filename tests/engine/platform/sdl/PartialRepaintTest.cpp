#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/DrawList.h"
#include "engine/platform/sdl/CanvasRenderer.h"
#include "engine/platform/sdl/RepaintGate.h"
#include "engine/platform/sdl/ScreenCapture.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "engine/platform/sdl/TextRasterizer.h"
#include "support/SdlTestSupport.h"
#include "support/TestEngine.h"
#include "support/XvfbDisplay.h"
#include "toolkit/PersianTextFixHelper.h"

namespace engine::sdl {
namespace {

// Stand-ins for the objects that ask for the drawing: requests are paired across frames by them.
const SceneObject* Source(int id) { return reinterpret_cast<const SceneObject*>(static_cast<uintptr_t>(id) * 16); }

Matrix4x4 Placed(Vector2 at, float degrees = 0, float scale = 1) {
  return Matrix4x4::TRS({at.x, at.y, 0}, Quaternion::Euler({0, 0, degrees}), {scale, scale, 1});
}

DrawList::ImageShape Box(Vector2 size) {
  DrawList::ImageShape shape;
  shape.rectMin = {-size.x / 2, -size.y / 2};
  shape.rectMax = {size.x / 2, size.y / 2};
  return shape;
}

// Frame t of a busy little screen: a scaled background, a sliced panel, a text kept scaled, balls that move across each
// other and across a clip's edge, one that grows, one that turns, a radial fill, texts (one moving,
// one scaling), a line, a fading plain rectangle, a ball that leaves at frame 5 and one that comes
// at frame 7 in the middle of the list.
DrawList Frame(int t) {
  const float s = static_cast<float>(t);
  const std::u16string words =
      PersianTextFixHelper::GetStringFixed(u"\u0633\u0644\u0627\u0645 \u062F\u0648\u0633\u062A", 20);
  DrawList list;
  list.AddImage(Source(1), Placed({540, 960}), Box({1080, 1920}), "background", {1, 1, 1, 1});
  DrawList::ImageShape panel = Box({500, 300});
  panel.type = DrawList::ImageShape::Type::Sliced;
  panel.sliceLeft = panel.sliceRight = panel.sliceTop = panel.sliceBottom = 10;
  list.AddImage(Source(2), Placed({400, 1300}), panel, "panel", {1, 1, 1, 1});
  list.AddText(Source(3), Placed({400, 1300}),
               DrawList::TextShape{Box({480, 200}).rectMin, Box({480, 200}).rectMax, 60}, words, {0.1f, 0.2f, 0.6f, 1});
  list.AddText(Source(19), Placed({520, 1380}, 0, 1.25f), DrawList::TextShape{{-200, -40}, {200, 40}, 40}, words,
               {0.9f, 0.1f, 0.5f, 1});
  list.AddImage(Source(4), Placed({300 + 37.3f * s, 1200 + 21.7f * s}), Box({150, 150}), "ball", {1, 1, 1, 1});
  list.AddImage(Source(5), Placed({700 - 29.1f * s, 1250 + 5.3f * s}), Box({130, 130}), "ball", {1, 0.5f, 0.2f, 0.8f});
  if (t < 5) list.AddImage(Source(6), Placed({850, 400}), Box({160, 160}), "ball", {0.3f, 1, 0.3f, 1});
  list.BeginClip(Source(7), {{100, 300}, {700, 800}});
  list.AddImage(Source(8), Placed({400, 550}), Box({560, 460}), "", {0.9f, 0.9f, 0.8f, 1});
  list.AddText(Source(9), Placed({380, 520}), DrawList::TextShape{{-250, -60}, {250, 60}, 50}, words, {0, 0, 0, 1});
  list.AddImage(Source(10), Placed({150 + 61.7f * s, 700 - 13.1f * s}), Box({140, 140}), "ball", {1, 1, 1, 0.9f});
  list.EndClip();
  if (t >= 7) list.AddImage(Source(11), Placed({500, 500}), Box({120, 120}), "ball", {0.2f, 0.2f, 1, 1});
  list.AddImage(Source(12), Placed({600 + 11.3f * s, 1000}), Box({60 + 17.7f * s, 60 + 17.7f * s}), "ball",
                {1, 1, 1, 1});
  list.AddImage(Source(13), Placed({820, 1000}, 13.7f * s), Box({200, 120}), "panel", {1, 1, 1, 0.7f});
  DrawList::ImageShape fill = Box({220, 220});
  fill.type = DrawList::ImageShape::Type::Filled;
  fill.fillAmount = 0.1f + 0.09f * s;
  list.AddImage(Source(14), Placed({230, 1650}), fill, "ball", {1, 1, 0.4f, 1});
  list.AddText(Source(15), Placed({540 + 9.7f * s, 1750 - 7.3f * s}), DrawList::TextShape{{-300, -50}, {300, 50}, 44},
               words, {1, 1, 1, 1});
  list.AddText(Source(16), Placed({760, 1500}, 0, 1 + 0.07f * s), DrawList::TextShape{{-200, -50}, {200, 50}, 40},
               words, {1, 0.9f, 0.2f, 1});
  const Vector2 points[] = {{0, 0}, {200, 40 + 15 * s}, {330, 10}};
  list.AddPolyline(Source(17), Placed({600, 250}), points, 14, {0.8f, 0.1f, 0.1f, 1});
  list.AddImage(Source(18), Placed({900, 1700}), Box({200, 200}), "", {0, 0.6f, 1, std::fmod(0.15f * s, 1.0f)});
  return list;
}

// The same frames painted wholly, and painted only where they differ from the frame before, on
// software renderers over plain surfaces: the two pictures must agree to the last bit.
class PartialRepaintTest : public ::testing::Test {
 protected:
  struct Target {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<CanvasRenderer> canvas;
  };

  void SetUp() override {
    std::filesystem::create_directories(folder_.Path() / "Sprites");
    PixelImage ball(40, 40);
    for (int32_t y = 0; y < 40; ++y)
      for (int32_t x = 0; x < 40; ++x) {
        const float d = std::hypot(static_cast<float>(x) - 19.5f, static_cast<float>(y) - 19.5f) / 20;
        const auto alpha = static_cast<uint32_t>(255 * std::clamp(1.3f - d, 0.0f, 1.0f));
        ball.At(x, y) =
            alpha << 24 | static_cast<uint32_t>(200 + x) << 16 | static_cast<uint32_t>(100 + 3 * y) << 8 | 90;
      }
    Save("ball", ball);
    PixelImage panel(30, 30);
    for (int32_t y = 0; y < 30; ++y)
      for (int32_t x = 0; x < 30; ++x)
        panel.At(x, y) =
            (x < 10 || y < 10 || x >= 20 || y >= 20) ? 0xFF2050A0u + static_cast<uint32_t>(x) : 0x80FFFFFFu;
    Save("panel", panel);
    PixelImage background(270, 480);
    for (int32_t y = 0; y < background.height; ++y)
      for (int32_t x = 0; x < background.width; ++x)
        background.At(x, y) = 0xFF000000u | static_cast<uint32_t>(y / 2) << 8 | static_cast<uint32_t>(x ^ y) << 16 | 40;
    Save("background", background);
  }

  void TearDown() override {
    Close(whole_);
    Close(partial_);
  }

  void Save(const char* name, const PixelImage& pixels) {
    ASSERT_TRUE(ScreenCapture::SavePng(pixels, folder_.Path() / "Sprites" / (std::string(name) + ".png")));
  }

  static void Close(Target& target) {
    target.canvas.reset();
    if (target.renderer) SDL_DestroyRenderer(target.renderer);
    if (target.surface) SDL_FreeSurface(target.surface);
    target = {};
  }

  void Open(Target& target, int32_t width, int32_t height) {
    Close(target);
    target.surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    target.renderer = SDL_CreateSoftwareRenderer(target.surface);
    target.canvas = std::make_unique<CanvasRenderer>(target.renderer, rasterizer_);
  }

  testing::TempFolder folder_;
  ScopedAssets assets_{folder_.Path()};
  TextRasterizer rasterizer_;
  Target whole_, partial_;
};

TEST_F(PartialRepaintTest, PaintingWhatChangedGivesTheSamePixelsAsPaintingEverything) {
  struct Output {
    int32_t width, height;
  };
  // The window's own shape, and a wider one with bars on both sides.
  for (const Output output : {Output{540, 960}, Output{700, 1000}}) {
    Open(whole_, output.width, output.height);
    Open(partial_, output.width, output.height);
    const CanvasViewport viewport = CanvasViewport::Fit(1080, 1920, output.width, output.height);
    RepaintGate gate;
    std::vector<PixelBox> boxes;
    int64_t paintedPixels = 0, framePixels = 0;
    // Frames 0-9 move, 10-12 stand still, then the motion starts again.
    for (int frame = 0; frame < 16; ++frame) {
      const DrawList list = Frame(frame < 10 ? frame : frame < 13 ? 9 : frame - 3);
      whole_.canvas->Draw(list, viewport);
      if (gate.ShouldPaint(list, output.width, output.height)) {
        partial_.canvas->Measure(list, viewport, boxes);
        const std::vector<PixelBox>& areas = gate.AreasToPaint(list, boxes);
        partial_.canvas->DrawAreas(list, boxes, areas);
        if (frame > 0)
          for (const PixelBox& area : areas) paintedPixels += area.Area();
      }
      if (frame > 0) framePixels += int64_t{output.width} * output.height;
      const PixelImage expected = ScreenCapture::Read(whole_.renderer);
      const PixelImage got = ScreenCapture::Read(partial_.renderer);
      ASSERT_EQ(got.width, expected.width);
      ASSERT_EQ(got.height, expected.height);
      size_t differing = 0, first = 0;
      for (size_t i = 0; i < got.argb.size(); ++i)
        if (got.argb[i] != expected.argb[i] && differing++ == 0) first = i;
      EXPECT_EQ(differing, 0u) << output.width << " x " << output.height << ", frame " << frame
                               << ": first at x = " << first % static_cast<size_t>(got.width)
                               << ", y = " << first / static_cast<size_t>(got.width);
    }
    // Only a part of each frame was painted again.
    EXPECT_LT(paintedPixels * 2, framePixels) << output.width << " x " << output.height;
  }
}

std::vector<char> FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The same in two real windows on a private X server: one painting every frame wholly, one
// painting only what changed into the pixels the window kept from the frame before.
TEST_F(PartialRepaintTest, AWindowPaintingWhatChangedShowsWhatAWindowPaintingEverythingShows) {
  XvfbDisplay display;
  if (!display.Display()) GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps.sh installs it)";
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  auto whole = SdlBackend::Create({540, 960, "whole"}, error);
  ASSERT_NE(whole, nullptr) << error;
  auto partial = SdlBackend::Create({540, 960, "partial"}, error);
  ASSERT_NE(partial, nullptr) << error;
  whole->SetPaintEveryFrame(true);
  for (SdlBackend* backend : {whole.get(), partial.get()}) {
    backend->SetFramePacing(false);
    backend->PollInput();  // the windows' own start-up events
  }
  for (int frame = 0; frame < 9; ++frame) {
    const DrawList list = Frame(frame < 6 ? frame : 5);
    whole->Paint(list);
    partial->Paint(list);
    const auto expected = folder_.Path() / "whole.png", got = folder_.Path() / "partial.png";
    ASSERT_TRUE(whole->CaptureScreen(expected));
    ASSERT_TRUE(partial->CaptureScreen(got));
    EXPECT_TRUE(FileBytes(got) == FileBytes(expected)) << "frame " << frame;
  }
  // Frames 1-5 were painted in part; the still ones after them not at all.
  EXPECT_EQ(partial->PaintedFrames(), 6u);
}

}  // namespace
}  // namespace engine::sdl
