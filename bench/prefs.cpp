// The preference store: one write that survives a kill of the process (goal: 50 µs median), and
// opening a store of about 100 keys at start and reading them all (goal: 2 ms).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/prefs/PreferenceStore.h"

namespace {
using engine::PreferenceStore;

// A folder of its own under the temporary folder, removed at the end.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tavro-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

void BM_WriteThatSurvivesAKill(benchmark::State& state) {
  const ScratchFolder folder;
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

void BM_OpenAndReadAHundredKeys(benchmark::State& state) {
  const ScratchFolder folder;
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
