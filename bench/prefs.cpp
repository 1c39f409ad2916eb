// The preference store, with its durability settings as shipped, on the temporary folder's disk:
// one write that survives a kill of the process (goal: 50 µs median); a level's end, its writes in
// one commit (goal: 100 µs); the checkpoint after it (goal: 1 ms); the last good copy after it
// (no goal: it syncs a new file and its folder); what the frame of a level's end pays (goal: the
// whole frame under 4 ms); opening a store of about 100 keys at start and reading them all (goal:
// 2 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "engine/prefs/PreferenceStore.h"
#include "support/TempFolder.h"

namespace {
using engine::PreferenceStore;

void BM_WriteThatSurvivesAKill(benchmark::State& state) {
  const TempFolder folder;
  const auto store = PreferenceStore::Open(folder.Path() / "prefs.db");
  if (store->IsInMemory()) {
    state.SkipWithError("no file store");
    return;
  }
  std::int32_t coins = 0;
  for (auto _ : state) {
    if (!store->SetInt("Currency_Coin", ++coins)) {
      state.SkipWithError("a write failed");
      return;
    }
  }
}
BENCHMARK(BM_WriteThatSurvivesAKill)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// About the keys a player's store holds: counters, volumes, offers, dates and the found-word list.
void FillPlayerStore(PreferenceStore& store) {
  for (int i = 0; i < 40; ++i) store.SetInt("FreeCoin_offer" + std::to_string(i), i % 2);
  for (int i = 0; i < 30; ++i) store.SetFloat("Volume_" + std::to_string(i), 0.5f + static_cast<float>(i) / 100);
  for (int i = 0; i < 29; ++i)
    store.SetString("Text_" + std::to_string(i), std::string(40, 'a' + static_cast<char>(i % 26)));
  store.SetString("ExtraWordsFinded", std::string(2732, 'A'));  // Base64 of a 2 KB list
}

// What a level's end writes, in one commit: the coins, the next level, the found-word list and the
// extra-word reward.
bool EndALevel(PreferenceStore& store, std::int32_t level) {
  PreferenceStore::Transaction saving(store);
  store.SetInt("Currency_Coin", 200 + level * 10);
  store.SetInt("SeasonIndex", level / 20);
  store.SetInt("LevelIndex", level % 20);
  store.SetString("ExtraWordsFinded", std::string(2732, static_cast<char>('A' + level % 26)));
  store.SetInt("ExtraWordCount", level % 10);
  store.SetInt("ExtraWordStepIndex", level % 2);
  return saving.Commit();
}

void BM_LevelEndCommit(benchmark::State& state) {
  const TempFolder folder;
  const auto store = PreferenceStore::Open(folder.Path() / "prefs.db");
  FillPlayerStore(*store);
  std::int32_t level = 0;
  for (auto _ : state) {
    if (!EndALevel(*store, ++level)) {
      state.SkipWithError("a commit failed");
      return;
    }
    // The game checkpoints after every level, so the log never grows long; not part of the commit.
    state.PauseTiming();
    store->Flush();
    state.ResumeTiming();
  }
}
// A fixed count: each round also pays an untimed checkpoint, which would make a timed minimum long.
BENCHMARK(BM_LevelEndCommit)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(400)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_CheckpointAfterALevel(benchmark::State& state) {
  const TempFolder folder;
  const auto store = PreferenceStore::Open(folder.Path() / "prefs.db");
  FillPlayerStore(*store);
  std::int32_t level = 0;
  for (auto _ : state) {
    state.PauseTiming();
    EndALevel(*store, ++level);
    state.ResumeTiming();
    if (!store->Flush()) {
      state.SkipWithError("a checkpoint failed");
      return;
    }
  }
}
BENCHMARK(BM_CheckpointAfterALevel)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(400)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_LastGoodCopyAfterALevel(benchmark::State& state) {
  const TempFolder folder;
  const auto store = PreferenceStore::Open(folder.Path() / "prefs.db");
  FillPlayerStore(*store);
  std::int32_t level = 0;
  for (auto _ : state) {
    state.PauseTiming();
    EndALevel(*store, ++level);
    store->Flush();
    state.ResumeTiming();
    if (!store->BackUp()) {
      state.SkipWithError("a copy failed");
      return;
    }
  }
}
BENCHMARK(BM_LastGoodCopyAfterALevel)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// What the frame of a level's end pays for the store, on the temporary folder's disk: the commit and
// what the level's end asks for after it, as the game does it (the commit, its log synced, the
// checkpoint and the copy handed to the store's worker) and, for comparison, all on the frame as
// the game did before. The worker's part is waited for outside the timing, between level ends.
void LevelEndFrame(benchmark::State& state, bool onTheFrame) {
  using Clock = std::chrono::steady_clock;
  const TempFolder folder;
  const auto store = PreferenceStore::Open(folder.Path() / "prefs.db");
  FillPlayerStore(*store);
  std::int32_t level = 0;
  double worst = 0;
  for (auto _ : state) {
    const auto begin = Clock::now();
    const bool saved =
        EndALevel(*store, ++level) && (onTheFrame ? store->Flush() && store->BackUp() : store->FlushSoon());
    const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    if (!saved) {
      state.SkipWithError("a level's end failed");
      return;
    }
    state.SetIterationTime(seconds);
    worst = std::max(worst, seconds);
    store->FinishKeeping();
  }
  state.counters["worst_ms"] = worst * 1000;
}
BENCHMARK_CAPTURE(LevelEndFrame, all_on_the_frame, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100)
    ->Repetitions(5);
BENCHMARK_CAPTURE(LevelEndFrame, checkpoint_and_copy_on_the_worker, false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100)
    ->Repetitions(5);

void BM_OpenAndReadAHundredKeys(benchmark::State& state) {
  const TempFolder folder;
  const auto path = folder.Path() / "prefs.db";
  FillPlayerStore(*PreferenceStore::Open(path));
  for (auto _ : state) {
    auto store = PreferenceStore::Open(path);
    std::size_t total = 0;
    for (int i = 0; i < 40; ++i) total += static_cast<std::size_t>(store->GetInt("FreeCoin_offer" + std::to_string(i)));
    for (int i = 0; i < 30; ++i) total += static_cast<std::size_t>(store->GetFloat("Volume_" + std::to_string(i)));
    for (int i = 0; i < 29; ++i) total += store->GetString("Text_" + std::to_string(i)).size();
    total += store->GetString("ExtraWordsFinded").size();
    benchmark::DoNotOptimize(total);
    // Closing is not part of starting the game.
    state.PauseTiming();
    store.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenAndReadAHundredKeys)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
