// Animators playing on many objects, and switching between two places of the page framework.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "frame/PageChanger.h"
#include "frame/SceneBehaviourUI.h"

using namespace engine;
using namespace TavroWordGame;

namespace {

Animator* AnimatedObject(const char* controller, SceneObject* parent) {
  SceneObject* object = SceneObject::Create("Animated", parent);
  object->AddComponent<CanvasGroup>();
  object->AddComponent<Image>();
  auto* animator = object->AddComponent<Animator>();
  animator->controller = controller;
  return animator;
}

// A page made in code, with the shipped page animations on its content.
template <int Place>
class BenchPage : public SceneBehaviourUI<BenchPage<Place>> {
 protected:
  // The base Awake runs first, then the animator is made on a child, so the page's own object
  // carries none. Place only makes each page a distinct type with its own Instance(). The base
  // depends on it, which is why its member needs this->.
  void Awake() override {
    SceneBehaviourUI<BenchPage<Place>>::Awake();
    this->animator = AnimatedObject("Animations/Page", &this->GameObject());
  }
};

}  // namespace

static void BM_FrameWithPlayingAnimators(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Engine engine(std::make_unique<HeadlessBackend>());
  SceneObject* parent = SceneObject::Create("Animators");
  for (int i = 0; i < count; ++i) AnimatedObject("Animations/Button", parent)->Play("Pulse");
  // One frame runs before the clock starts, so first-frame work is not counted.
  engine.Frame();
  const auto begin = std::chrono::steady_clock::now();
  for (auto _ : state) engine.Frame();
  const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - begin;
  // Whole frame time shared out, fixed engine cost included: 1,000 animators in a 1 ms frame give
  // 1,000 ns each.
  state.counters["ns_per_animator"] = elapsed.count() / (count * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FrameWithPlayingAnimators)->Arg(1000)->Unit(benchmark::kMillisecond);

// One ChangePage (a hide and a show) and the frame after it.
static void BM_ChangePage(benchmark::State& state) {
  Engine engine(std::make_unique<HeadlessBackend>());
  SceneObject::Create("Home")->AddComponent<BenchPage<1>>();
  SceneObject::Create("Shop")->AddComponent<BenchPage<2>>();
  // Register hands back the function it replaces, kept here to be put back after the loop.
  const auto home = PageChanger::Register(PagesEnum::Home, [] { return BenchPage<1>::Instance(); });
  const auto shop = PageChanger::Register(PagesEnum::Shop, [] { return BenchPage<2>::Instance(); });
  bool toHome = true;
  for (auto _ : state) {
    PageChanger::ChangePage(toHome ? PagesEnum::Home : PagesEnum::Shop);
    toHome = !toHome;
    engine.Frame();
  }
  // The registrations outlive this engine, and the library may call this function several times,
  // so the shipped pages go back in.
  PageChanger::Register(PagesEnum::Home, home);
  PageChanger::Register(PagesEnum::Shop, shop);
  // Three iterations go Home, Shop, Home; without this reset the next run would start by asking
  // for the page already recorded as current.
  PageChanger::CurrentPage = PagesEnum::None;
}
BENCHMARK(BM_ChangePage)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
