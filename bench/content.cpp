// Level content at start-up: loading every season and the extra-word dictionary (goal: 30 ms),
// and one extra-word lookup (goal: 200 ns).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "content/ContentLoader.h"

namespace {

using TavroWordGame::ContentLoader;
using TavroWordGame::ContentResult;
using TavroWordGame::GameContent;

std::filesystem::path ShippedContent() { return std::filesystem::path(TAVRO_SOURCE_ASSETS) / "content"; }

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
