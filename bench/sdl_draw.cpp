// Drawing one frame of a busy page with SDL's software renderer in a 540 x 960 window (goal: 8 ms a
// frame): 200 images as a page has them (an opaque full-screen background; sprites with transparent
// parts, most drawn untinted, some tinted, some sliced or rotated, a few partly filled; plain colour
// panels) and 50 Persian text labels; and the same as the window paints it when twelve small sprites
// drift over it, only where a frame changed. Needs a display: run it under Xvfb, e.g. xvfb-run -a
// bench/bench_sdl_draw.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Paths.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/DrawList.h"
#include "engine/platform/sdl/PixelImage.h"
#include "engine/platform/sdl/ScreenCapture.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/DrawCollector.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "support/FreshProcess.h"
#include "toolkit/PersianTextFixHelper.h"

namespace {

using engine::SceneObject;
using engine::Vector2;

const char16_t* const kWords[] = {
    u"\u0633\u0644\u0627\u0645", u"\u067E\u0646\u062C\u0631\u0647",  u"\u06AF\u0686",
    u"\u06A9\u0648\u0698",       u"\u0628\u06CC\u062A \u0646\u0648", u"\u0645\u06CC\u200C\u0634\u0648\u062F"};

// Sprites below dir: an opaque background and a 64 x 64 frame with a translucent middle.
std::filesystem::path MakeAssets(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir / "Sprites");
  engine::sdl::PixelImage frame(64, 64);
  for (int32_t y = 0; y < 64; ++y)
    for (int32_t x = 0; x < 64; ++x)
      frame.At(x, y) = (x < 12 || y < 12 || x >= 52 || y >= 52) ? 0xFF3060C0u : 0xC0FFFFFFu;
  engine::sdl::ScreenCapture::SavePng(frame, dir / "Sprites" / "frame.png");
  engine::sdl::PixelImage background(270, 480);
  for (int32_t y = 0; y < background.height; ++y)
    for (int32_t x = 0; x < background.width; ++x)
      background.At(x, y) = 0xFF000000u | static_cast<uint32_t>(y / 2) << 8 | static_cast<uint32_t>(x / 2);
  engine::sdl::ScreenCapture::SavePng(background, dir / "Sprites" / "background.png");
  return dir;
}

SceneObject* Place(SceneObject* parent, Vector2 centre, Vector2 size) {
  SceneObject* object = SceneObject::Create("Item", parent);
  object->GetTransform().SetSizeDelta(size);
  object->GetTransform().SetPosition({centre.x, centre.y, 0});
  return object;
}

SceneObject* BuildCanvas() {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> x(60, 1020), y(60, 1860), side(60, 260), unit(0, 1);
  SceneObject* canvas = SceneObject::Create("Canvas");
  canvas->GetTransform().SetSizeDelta({1080, 1920});
  canvas->GetTransform().SetAnchoredPosition({540, 960});
  Place(canvas, {540, 960}, {1080, 1920})->AddComponent<engine::Image>()->sprite = engine::Sprite{"background"};
  for (int i = 1; i < 200; ++i) {
    auto* image = Place(canvas, {x(random), y(random)}, {side(random), side(random)})->AddComponent<engine::Image>();
    if (i % 4 != 3) image->sprite = engine::Sprite{"frame"};
    if (i % 4 >= 2) image->color = {unit(random), unit(random), unit(random), i % 8 == 7 ? 0.7f : 1.0f};
    if (i % 10 == 0) {
      image->type = engine::Image::ImageType::Sliced;
      image->sliceLeft = image->sliceRight = image->sliceTop = image->sliceBottom = 12;
    }
    if (i % 25 == 0) {
      image->type = engine::Image::ImageType::Filled;
      image->SetFillAmount(0.6f);
    }
    if (i % 20 == 0) image->GetTransform().SetLocalEulerAngles({0, 0, 30});
  }
  for (int i = 0; i < 50; ++i) {
    auto* label = Place(canvas, {x(random), y(random)}, {400, 100})->AddComponent<engine::TextLabel>();
    label->text = PersianTextFixHelper::GetStringFixed(kWords[i % 6], 20);
    label->fontSize = 40 + static_cast<float>(i % 3) * 10;
  }
  return canvas;
}

// Paints the page frame after frame; wholly, or as the window paints it (only where a frame
// differs from the one before), with drifting small sprites over it.
void DrawFrames(benchmark::State& state, bool wholly, int drifting) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no DISPLAY: run this benchmark under Xvfb (xvfb-run -a bench_sdl_draw)");
    return;
  }
  setenv("SDL_RENDER_DRIVER", "software", 1);
  setenv("SDL_RENDER_VSYNC", "0", 1);
  // The software renderer's frames reach the window as they are, not through a GL upload.
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const FreshProcess process;
  engine::Paths::SetAssetsDir(MakeAssets(process.Folder() / "assets"));
  std::string error;
  auto backend = engine::sdl::SdlBackend::Create({540, 960, "bench"}, error);
  if (!backend) {
    state.SkipWithError(error.c_str());
    return;
  }
  backend->SetFramePacing(false);
  backend->SetPaintEveryFrame(wholly);
  engine::sdl::SdlBackend* window = backend.get();
  engine::Engine engine(std::move(backend));
  SceneObject* canvas = BuildCanvas();
  std::vector<SceneObject*> sprites;
  for (int i = 0; i < drifting; ++i) {
    sprites.push_back(Place(canvas, {0, 0}, {80, 80}));
    sprites.back()->AddComponent<engine::Image>()->sprite = engine::Sprite{"frame"};
  }
  engine::DrawList list;
  int frame = 0;
  auto drawFrame = [&] {
    for (size_t i = 0; i < sprites.size(); ++i) {
      const float t = static_cast<float>(frame) * 0.7f + static_cast<float>(i) * 97;
      sprites[i]->GetTransform().SetPosition({540 + 440 * std::sin(t * 0.01f), 960 + 860 * std::cos(t * 0.013f), 0});
    }
    ++frame;
    engine::DrawCollector::Collect(engine.GetScene(), list);
    window->Paint(list);
  };
  drawFrame();  // loads the sprite and rasterises the labels once

  // Each iteration is one frame: fill the draw list, paint it, copy to the window, present.
  // Time is ms per frame.
  for (auto _ : state) drawFrame();
}

void BM_DrawCanvas(benchmark::State& state) { DrawFrames(state, true, 0); }

void BM_DrawCanvasWithDriftingSprites(benchmark::State& state) { DrawFrames(state, false, 12); }

}  // namespace

BENCHMARK(BM_DrawCanvas)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DrawCanvasWithDriftingSprites)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
