// The whole game played headless through its interface, as `tavro --headless --autoplay` does: the
// run's time, every frame's time (p50, p90, p99, the slowest) and heap allocations a frame.
// TAVRO_SOAK_LEVELS plays fewer levels than all of them. The player's data lives in a fresh folder
// either in memory (/dev/shm), so the figures are the game's, or on a disk (the temporary folder,
// refused when it is in memory too), where the frames around each level's end also carry its
// syncs: those frames (from half a second before the level is paid to two seconds after) are
// reported on their own. TAVRO_SOAK_PACED=1 holds every frame to 1/60 s as a window does, so the
// store's worker has the time it has in play (slow: about 3.5 s a level).
#include <benchmark/benchmark.h>
#include <linux/magic.h>
#include <sys/vfs.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "CountingAllocator.h"
#include "app/AutoPlayer.h"
#include "app/PointerDriver.h"
#include "data/DatabaseManager.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "screens/MainMenuPageController.h"
#include "screens/MapPageController.h"
#include "services/sandbox/SandboxServices.h"
#include "support/FreshProcess.h"

namespace {

class FrameRecorder final : public engine::Engine::FrameObserver {
 public:
  explicit FrameRecorder(bool paced) : paced_(paced) {}
  void FrameBegan() override {
    allocationsAtBegin_ = counting::Allocations();
    began_ = std::chrono::steady_clock::now();
  }
  void FrameEnded() override {
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - began_;
    micros.push_back(took.count());
    allocations += counting::Allocations() - allocationsAtBegin_;
    // A level is paid in the frame that moves the player's place on.
    const auto& progress = TavroWordGame::DatabaseManager::Instance()->SeasonsData;
    const std::pair place{progress.currentSeasonIndex(), progress.currentLevelIndex()};
    if (place_.first >= 0 && place != place_) levelEnds.push_back(micros.size() - 1);
    place_ = place;
    if (paced_) std::this_thread::sleep_until(began_ + std::chrono::microseconds(16667));
  }
  std::vector<double> micros;
  std::vector<size_t> levelEnds;  // indices into micros
  uint64_t allocations = 0;

 private:
  std::chrono::steady_clock::time_point began_;
  uint64_t allocationsAtBegin_ = 0;
  std::pair<int32_t, int32_t> place_{-1, -1};
  bool paced_;
};

bool InMemory(const std::filesystem::path& folder) {
  struct statfs about {};
  return statfs(folder.c_str(), &about) == 0 && about.f_type == TMPFS_MAGIC;
}

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  const auto at = static_cast<size_t>(p * static_cast<double>(values.size() - 1));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
  return values[at];
}

}  // namespace

static void BM_SoakWholeGame(benchmark::State& state, bool onDisk) {
  const std::filesystem::path base = onDisk ? std::filesystem::temp_directory_path() : "/dev/shm";
  if (InMemory(base) == onDisk || !std::filesystem::is_directory(base)) {
    state.SkipWithError(onDisk ? "the temporary folder is in memory: set TMPDIR to a folder on a disk"
                               : "/dev/shm is not a folder in memory");
    return;
  }
  // The game's managers live for the process: a second soak in it would go on from the first.
  static bool soaked = false;
  if (soaked) {
    state.SkipWithError("one soak a process: choose it with --benchmark_filter=data_in_memory or data_on_disk");
    return;
  }
  soaked = true;
  const char* levelsText = std::getenv("TAVRO_SOAK_LEVELS");
  for (auto _ : state) {
    const FreshProcess process(base);
    FrameRecorder recorder(std::getenv("TAVRO_SOAK_PACED") != nullptr);
    const auto begin = std::chrono::steady_clock::now();
    int played = 0;
    {
      auto owned = std::make_unique<engine::HeadlessBackend>();
      engine::HeadlessBackend& backend = *owned;
      engine::Engine engine(std::move(owned));
      engine.SetFrameObserver(&recorder);
      TavroWordGame::SandboxServices::Register();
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
    // Around each level's end: its slowest frame, and how many frames went over 4 ms.
    constexpr size_t kBefore = 30, kAfter = 120;
    std::vector<double> worstAtEnds, paidFrames;
    std::vector<bool> nearAnEnd(recorder.micros.size());
    for (const size_t end : recorder.levelEnds) {
      paidFrames.push_back(recorder.micros[end]);
      double worst = 0;
      const size_t last = std::min(end + kAfter, recorder.micros.size());
      for (size_t at = end - std::min(end, kBefore); at < last; ++at) {
        worst = std::max(worst, recorder.micros[at]);
        nearAnEnd[at] = true;
      }
      worstAtEnds.push_back(worst);
    }
    int over = 0;
    for (size_t at = 0; at < recorder.micros.size(); ++at) over += nearAnEnd[at] && recorder.micros[at] > 4000;
    state.counters["level_ends"] = static_cast<double>(recorder.levelEnds.size());
    state.counters["paid_frame_p50_us"] = Percentile(paidFrames, 0.50);
    state.counters["paid_frame_max_us"] = Percentile(paidFrames, 1.0);
    state.counters["level_end_worst_frame_p50_us"] = Percentile(worstAtEnds, 0.50);
    state.counters["level_end_worst_frame_max_us"] = Percentile(worstAtEnds, 1.0);
    state.counters["level_end_frames_over_4ms"] = over;
  }
}
BENCHMARK_CAPTURE(BM_SoakWholeGame, data_in_memory, false)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_SoakWholeGame, data_on_disk, true)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
