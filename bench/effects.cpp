// One frame of the result pop-up of the shipped game, shown over the game page, with its background
// effects running and with them switched off: the effects' own cost is the difference. The headless
// frame is the game's work alone; the drawn frame adds SDL's software renderer in a 540 x 960 window
// and needs a display (run it under Xvfb, e.g. xvfb-run -a bench/bench_effects).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Paths.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "screens/ResultPageController.h"

using namespace engine;

namespace {

constexpr const char* kPanel = "Canvas/Pages/ResultScreen/Content";

SceneObject* Find(const std::string& path) { return Scene::Current().Find(path); }

// The start scene over a data folder of its own, with the result pop-up shown and its show over.
bool ShowResultPage(Engine& engine) {
  const auto data = std::filesystem::temp_directory_path() / "tavro-bench-effects";
  std::filesystem::create_directories(data);
  Paths::SetDataDir(data);
  PlayerPrefs::Open(data / "prefs.db");
  Settings::Set("configServer", "");
  engine.GetScene().LoadScene("Start");
  TavroWordGame::ResultPageController::Instance()->Show();
  for (int i = 0; i < 120; ++i) engine.Frame(1.0f / 60.0f);
  const SceneObject* content = Find(kPanel);
  return content && content->ActiveInHierarchy() && Find(std::string(kPanel) + "/Bubbles") &&
         Find(std::string(kPanel) + "/Panel/Sparkles");
}

void SetEffects(bool on) {
  Find(std::string(kPanel) + "/Bubbles")->SetActive(on);
  Find(std::string(kPanel) + "/Panel/Sparkles")->SetActive(on);
}

void BM_ResultPageFrameHeadless(benchmark::State& state) {
  Engine engine(std::make_unique<HeadlessBackend>());
  if (!ShowResultPage(engine)) {
    state.SkipWithError("the result pop-up is not shown with its background effects");
    return;
  }
  SetEffects(state.range(0) != 0);
  for (auto _ : state) engine.Frame(1.0f / 60.0f);
  PlayerPrefs::Close();
}

void BM_ResultPageFrameDrawn(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no DISPLAY: run this benchmark under Xvfb (xvfb-run -a bench_effects)");
    return;
  }
  setenv("SDL_RENDER_DRIVER", "software", 1);
  setenv("SDL_RENDER_VSYNC", "0", 1);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  auto backend = sdl::SdlBackend::Create({540, 960, "bench"}, error);
  if (!backend) {
    state.SkipWithError(error.c_str());
    return;
  }
  backend->SetFramePacing(false);
  Engine engine(std::move(backend));
  if (!ShowResultPage(engine)) {
    state.SkipWithError("the result pop-up is not shown with its background effects");
    return;
  }
  SetEffects(state.range(0) != 0);
  // Each iteration is one whole frame: input, updates, drawing, present.
  for (auto _ : state) engine.Frame(1.0f / 60.0f);
  PlayerPrefs::Close();
}

}  // namespace

BENCHMARK(BM_ResultPageFrameHeadless)->ArgName("effects")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ResultPageFrameDrawn)->ArgName("effects")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
