// The pointer hit test over the game's real scene: the level list and a level's board built from
// the shipped assets. Reports heap allocations per hit test (a counting allocator), and the share of
// frames that look under the pointer at all when it rests.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>

#include "CountingAllocator.h"
#include "app/AutoPlayer.h"
#include "app/PointerDriver.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/EventSystem.h"
#include "screens/MainMenuPageController.h"
#include "screens/MapPageController.h"
#include "services/sandbox/SandboxServices.h"
#include "support/FreshProcess.h"

namespace {

// The game started in a fresh process (its data in a temporary folder), with its first level open on the board.
class OpenLevel {
 public:
  OpenLevel() {
    auto owned = std::make_unique<engine::HeadlessBackend>();
    backend = owned.get();
    engine = std::make_unique<engine::Engine>(std::move(owned));
    TavroWordGame::SandboxServices::Register();
    engine->GetScene().LoadScene("Start");
    // The pages on the way in, as the game makes them at start.
    TavroWordGame::MainMenuPageController::Instance();
    TavroWordGame::MapPageController::Instance();
    driver = std::make_unique<PointerDriver>(*engine, *backend);
    AutoPlayer player(*driver, lines_);
    opened = player.OpenCurrentLevel() && player.CloseTutorialMessage();
    driver->StepSeconds(2);  // let the board's entry animations finish
  }
  ~OpenLevel() {
    driver.reset();
    engine.reset();
  }

  engine::HeadlessBackend* backend = nullptr;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<PointerDriver> driver;
  bool opened = false;

 private:
  FreshProcess process_;
  std::ostringstream lines_;
};

// A point that sweeps the canvas (1080 x 1920) in a zigzag, a new one each call.
engine::Vector2 Sweep(uint64_t i) { return {static_cast<float>((i * 37) % 1080), static_cast<float>((i * 53) % 1920)}; }

}  // namespace

static void BM_RaycastOverBoard(benchmark::State& state) {
  OpenLevel game;
  if (!game.opened) state.SkipWithError("the first level did not open");
  engine::Scene& scene = game.engine->GetScene();
  uint64_t i = 0;
  engine::EventSystem::Raycast(scene, Sweep(i++));  // the first walk may cache
  const uint64_t before = counting::Allocations();
  for (auto _ : state) benchmark::DoNotOptimize(engine::EventSystem::Raycast(scene, Sweep(i++)));
  state.counters["allocs_per_raycast"] =
      static_cast<double>(counting::Allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastOverBoard)->Unit(benchmark::kMicrosecond);

// Pointer events with the pointer moving every call over one object (the hint button's corner is
// as good as any): a hit test each time, the same target, no hover change.
static void BM_PointerEventsMovingPointer(benchmark::State& state) {
  OpenLevel game;
  if (!game.opened) state.SkipWithError("the first level did not open");
  engine::Scene& scene = game.engine->GetScene();
  engine::EventSystem& events = game.engine->Events();
  engine::InputFrame input;
  input.pointerPresent = true;
  uint64_t i = 0;
  input.pointerPosition = {540, 300};
  events.Process(scene, input);
  events.Process(scene, input);
  const uint64_t before = counting::Allocations();
  const uint64_t raycastsBefore = events.RaycastCount();
  for (auto _ : state) {
    input.pointerPosition = {540.0f + static_cast<float>(i++ % 2), 300};
    events.Process(scene, input);
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(counting::Allocations() - before) / n;
  state.counters["raycasts_per_frame"] = static_cast<double>(events.RaycastCount() - raycastsBefore) / n;
}
BENCHMARK(BM_PointerEventsMovingPointer)->Unit(benchmark::kMicrosecond);

// Whole frames of the open level with the pointer resting: the hit test runs only when the scene
// under it changes.
static void BM_FrameResting(benchmark::State& state) {
  OpenLevel game;
  if (!game.opened) state.SkipWithError("the first level did not open");
  game.backend->SetPointer({540, 300}, false);
  game.engine->Frame();
  const uint64_t raycastsBefore = game.engine->Events().RaycastCount();
  const uint64_t before = counting::Allocations();
  for (auto _ : state) game.engine->Frame();
  const auto n = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(counting::Allocations() - before) / n;
  state.counters["raycasts_per_frame"] = static_cast<double>(game.engine->Events().RaycastCount() - raycastsBefore) / n;
}
BENCHMARK(BM_FrameResting)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
