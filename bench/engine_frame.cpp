// One headless frame carrying 10,000 running tweens and 10,000 waiting routines.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/runtime/Engine.h"
#include "toolkit/Tween.h"

using namespace engine;

namespace {
class Host : public Component {};

Routine Waiter() {
  while (true) co_await WaitSeconds{1.0f / 120.0f};  // due every frame: a resumed step each time
}
}  // namespace

static void BM_FrameWithTweensAndRoutines(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Engine engine(std::make_unique<HeadlessBackend>());
  Host* host = SceneObject::Create("Host")->AddComponent<Host>();
  SceneObject* parent = SceneObject::Create("Targets");
  for (int i = 0; i < count; ++i) {
    SceneObject* target = SceneObject::Create("T", parent);
    // A target far away at a slow speed: the tween runs for the whole benchmark.
    Tween::MoveTo(&target->GetTransform(), {1e9f, 0, 0}, 1, false, false, true);
    host->StartRoutine(Waiter());
  }
  engine.Frame();
  const auto begin = std::chrono::steady_clock::now();
  for (auto _ : state) engine.Frame();
  const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - begin;
  // Every tween and every routine resumes once a frame.
  const double steps = 2.0 * count * static_cast<double>(state.iterations());
  state.counters["ns_per_routine_step"] = elapsed.count() / steps;
}
BENCHMARK(BM_FrameWithTweensAndRoutines)->Arg(10000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
