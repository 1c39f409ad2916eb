// One frame of the result pop-up of the shipped game with its background effects running and with
// them switched off: the effects' own cost is the difference. Headless (the game's work alone) and
// drawn by SDL's software renderer in a 540 x 960 window (under Xvfb: xvfb-run -a bench/bench_effects).
#include <benchmark/benchmark.h>

#include <string>

#include "GameBench.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "screens/ResultPageController.h"

using namespace engine;

namespace {

constexpr const char* kContent = "Canvas/Pages/ResultScreen/Content";

SceneObject* Find(const std::string& path) { return Scene::Current().Find(path); }

// The result pop-up shown, its show over; false when it is not there with its effects.
bool ShowResultPage(Engine& engine) {
  game_bench::LoadGame(engine, "tavro-bench-effects");
  TavroWordGame::ResultPageController::Instance()->Show();
  game_bench::Steps(engine, 120);
  const SceneObject* content = Find(kContent);
  return content && content->ActiveInHierarchy() && Find(std::string(kContent) + "/Bubbles") &&
         Find(std::string(kContent) + "/Panel/Sparkles");
}

void BM_ResultPageFrame(benchmark::State& state) {
  auto engine = game_bench::MakeEngine(state, state.range(0) != 0);
  if (!engine) return;
  if (!ShowResultPage(*engine)) {
    state.SkipWithError("the result pop-up is not shown with its background effects");
    return;
  }
  const bool effects = state.range(1) != 0;
  Find(std::string(kContent) + "/Bubbles")->SetActive(effects);
  Find(std::string(kContent) + "/Panel/Sparkles")->SetActive(effects);
  // Each iteration is one whole frame: input, updates, drawing (when drawn), present.
  for (auto _ : state) engine->Frame(1.0f / 60.0f);
  PlayerPrefs::Close();
}

}  // namespace

BENCHMARK(BM_ResultPageFrame)
    ->ArgNames({"drawn", "effects"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK_MAIN();
