// Level content at start-up: loading every season and the extra-word dictionary (goal: a few
// milliseconds for the dictionary, at most 5 MB), and one extra-word lookup (goal: 200 ns).
// Only the loader's long-standing interface is used, so this file also builds against older code
// for a comparison in the same run.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "content/ContentLoader.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using TavroWordGame::ContentLoader;
using TavroWordGame::ContentResult;
using TavroWordGame::GameContent;

fs::path ShippedContent() { return fs::path(TAVRO_SOURCE_ASSETS) / "content"; }
fs::path ShippedPacks() { return ShippedContent() / ContentLoader::ExtraWordsFolderName; }

// The text lists alone, as a tree without their compiled form has them.
fs::path TextListsOnly() {
  static const TempFolder folder;
  [[maybe_unused]] static const bool copied = [] {
    for (const fs::path& file : ContentLoader::PackFiles(ShippedPacks()))
      fs::copy_file(file, folder.Path() / file.filename());
    return true;
  }();
  return folder.Path();
}

std::size_t HeapInUse() { return mallinfo2().uordblks; }

void BM_LoadAllContent(benchmark::State& state) {
  for (auto _ : state) {
    std::optional<ContentResult<GameContent>> content = ContentLoader::Load(ShippedContent());
    if (!content->Ok()) {
      state.SkipWithError(content->Error().Describe().c_str());
      return;
    }
    benchmark::DoNotOptimize(content->Value().extraWords.WordCount());
    // Freeing it is not part of starting the game.
    state.PauseTiming();
    content.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadAllContent)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The dictionary as the game loads it, with what it keeps: heap, and the bytes of a mapped file.
void LoadExtraWords(benchmark::State& state, const fs::path& folder) {
  std::size_t kept = 0;
  std::size_t words = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::size_t before = HeapInUse();
    state.ResumeTiming();
    std::optional<ContentResult<ExtraWordDatabase>> database = ContentLoader::LoadExtraWords(folder);
    if (!database->Ok()) {
      state.SkipWithError(database->Error().Describe().c_str());
      return;
    }
    state.PauseTiming();
    words = database->Value().WordCount();
    kept = HeapInUse() - before;
    database.reset();
    state.ResumeTiming();
  }
  std::error_code error;
  const auto compiled = fs::file_size(folder / "compiled.dict", error);
  state.counters["words"] = static_cast<double>(words);
  state.counters["heap_kB"] = static_cast<double>(kept) / 1024.0;
  state.counters["mapped_kB"] = error ? 0.0 : static_cast<double>(compiled) / 1024.0;
}
BENCHMARK_CAPTURE(LoadExtraWords, Shipped, ShippedPacks())->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK_CAPTURE(LoadExtraWords, TextListsOnly, TextListsOnly())->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Guesses as a player makes them: found words from every pack, near misses and wrong words.
std::vector<std::u16string> Guesses(const ExtraWordDatabase& database) {
  std::vector<std::u16string> guesses;
  for (const auto& pack : database.PackWords()) {
    for (std::size_t i = 0; i < pack.words.size(); i += 97) {
      const std::u16string word(pack.words[i]);
      guesses.push_back(word);
      guesses.push_back(word + u"\u06CC");
      guesses.push_back(word.substr(0, word.size() - 1) + u"\u0632");
    }
  }
  return guesses;
}

void BM_IsExtraWord(benchmark::State& state) {
  auto content = ContentLoader::Load(ShippedContent());
  if (!content.Ok()) {
    state.SkipWithError(content.Error().Describe().c_str());
    return;
  }
  const ExtraWordDatabase& database = content.Value().extraWords;
  const std::vector<std::u16string> guesses = Guesses(database);
  std::size_t next = 0;
  std::size_t found = 0;
  for (auto _ : state) {
    found += database.IsExtraWord(guesses[next]) ? 1 : 0;
    next = next + 1 == guesses.size() ? 0 : next + 1;
  }
  benchmark::DoNotOptimize(found);
  state.counters["guesses"] = static_cast<double>(guesses.size());
}
BENCHMARK(BM_IsExtraWord)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
