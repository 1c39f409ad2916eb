// One frame of a page of the shipped game with its background effects running and with them switched
// off: the effects' own cost is the difference. The result pop-up and the main menu, headless (the
// game's work alone) and drawn by SDL's software renderer in a 540 x 960 window (under Xvfb:
// xvfb-run -a -s "-noreset -screen 0 1280x1024x24" bench/bench_effects, as each drawn run opens a window
// of its own and a resetting server refuses the next one).
#include <benchmark/benchmark.h>

#include <string>

#include "GameBench.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "screens/MainMenuPageController.h"
#include "screens/ResultPageController.h"

using namespace engine;

namespace {

SceneObject* Find(const std::string& path) { return Scene::Current().Find(path); }

// The menu's bubbles are on the page, the result's inside its card.
SceneObject* Bubbles(SceneObject& content) {
  SceneObject* onPage = content.Find("Bubbles");
  return onPage ? onPage : content.Find("Panel/Bubbles");
}

// The page's content once it is shown and its show is over; null when it is not there with its effects.
SceneObject* ShowPage(Engine& engine, bool result) {
  game_bench::LoadGame(engine);
  game_bench::Steps(engine, 240);  // the splash, then the main menu
  if (result) TavroWordGame::ResultPageController::Instance()->Show();
  game_bench::Steps(engine, 120);
  SceneObject* content = Find(result ? "Canvas/Pages/ResultScreen/Content" : "Canvas/Pages/MainMenu/Content");
  if (!content || !content->ActiveInHierarchy() || !Bubbles(*content)) return nullptr;
  return content;
}

void SetEffects(SceneObject& content, bool on) {
  Bubbles(content)->SetActive(on);
  for (const char* sparkles : {"Sparkles", "Panel/Sparkles"})
    if (SceneObject* found = content.Find(sparkles)) found->SetActive(on);
}

void BM_PageFrame(benchmark::State& state) {
  const FreshProcess process;
  auto engine = game_bench::MakeEngine(state, state.range(1) != 0);
  if (!engine) return;
  SceneObject* content = ShowPage(*engine, state.range(0) == 0);
  if (!content) {
    state.SkipWithError("the page is not shown with its background effects");
    return;
  }
  SetEffects(*content, state.range(2) != 0);
  // Each iteration is one whole frame: input, updates, drawing (when drawn), present.
  for (auto _ : state) engine->Frame(1.0f / 60.0f);
}

}  // namespace

// page 0: the result pop-up, 1: the main menu.
BENCHMARK(BM_PageFrame)
    ->ArgNames({"page", "drawn", "effects"})
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK_MAIN();
