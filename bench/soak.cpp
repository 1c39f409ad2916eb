// The whole game played headless through its interface, as `tavro --headless --autoplay` does: the
// run's time, every frame's time (p50, p90, p99, the slowest) and heap allocations a frame.
// TAVRO_SOAK_LEVELS plays fewer levels than all of them. The player's data lives in a fresh folder
// under /dev/shm when there is one, so the figures are the game's and not the disk's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "CountingAllocator.h"
#include "app/AutoPlayer.h"
#include "app/PointerDriver.h"
#include "data/DatabaseManager.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/runtime/Engine.h"
#include "screens/MainMenuPageController.h"
#include "screens/MapPageController.h"
#include "support/FreshProcess.h"

namespace {

class FrameRecorder final : public engine::Engine::FrameObserver {
 public:
  void FrameBegan() override {
    allocationsAtBegin_ = counting::Allocations();
    began_ = std::chrono::steady_clock::now();
  }
  void FrameEnded() override {
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - began_;
    micros.push_back(took.count());
    allocations += counting::Allocations() - allocationsAtBegin_;
  }
  std::vector<double> micros;
  uint64_t allocations = 0;

 private:
  std::chrono::steady_clock::time_point began_;
  uint64_t allocationsAtBegin_ = 0;
};

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  const auto at = static_cast<size_t>(p * static_cast<double>(values.size() - 1));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
  return values[at];
}

}  // namespace

static void BM_SoakWholeGame(benchmark::State& state) {
  const char* levelsText = std::getenv("TAVRO_SOAK_LEVELS");
  for (auto _ : state) {
    const FreshProcess process(TempFolder::InMemoryParent());
    FrameRecorder recorder;
    const auto begin = std::chrono::steady_clock::now();
    int played = 0;
    {
      auto owned = std::make_unique<engine::HeadlessBackend>();
      engine::HeadlessBackend& backend = *owned;
      engine::Engine engine(std::move(owned));
      engine.SetFrameObserver(&recorder);
      engine.GetScene().LoadScene("Start");
      // The pages on the way in, as the game makes them at start.
      TavroWordGame::MainMenuPageController::Instance();
      TavroWordGame::MapPageController::Instance();
      int levels = 0;
      for (const auto& season : TavroWordGame::DatabaseManager::Instance()->SeasonsData.Seasons)
        levels += static_cast<int>(season.Levels.size());
      if (levelsText) levels = std::min(levels, std::atoi(levelsText));
      PointerDriver driver(engine, backend);
      std::ostringstream lines;
      AutoPlayer player(driver, lines);
      for (; played < levels; ++played)
        if (!player.PlayLevel()) {
          state.SkipWithError(("autoplay stopped: " + player.Problem()).c_str());
          break;
        }
      engine.SetFrameObserver(nullptr);
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begin;
    state.SetIterationTime(took.count());
    state.counters["levels"] = played;
    state.counters["frames"] = static_cast<double>(recorder.micros.size());
    state.counters["frame_p50_us"] = Percentile(recorder.micros, 0.50);
    state.counters["frame_p90_us"] = Percentile(recorder.micros, 0.90);
    state.counters["frame_p99_us"] = Percentile(recorder.micros, 0.99);
    state.counters["frame_max_us"] = Percentile(recorder.micros, 1.0);
    state.counters["allocs_per_frame"] =
        static_cast<double>(recorder.allocations) / static_cast<double>(std::max<size_t>(1, recorder.micros.size()));
  }
}
BENCHMARK(BM_SoakWholeGame)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
