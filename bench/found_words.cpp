// Scrolling the list of 5,000 found extra words in the shipped game: each iteration is one frame in
// which the list moves by 40 units (about a third of a row), turning back at either end, so rows are
// released at one edge and reused at the other. Headless, and drawn by SDL's software renderer in a
// 540 x 960 window (under Xvfb: xvfb-run -a -s "-noreset -screen 0 1280x1024x24" bench/bench_found_words).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "GameBench.h"
#include "data/DatabaseManager.h"
#include "engine/core/SceneObject.h"
#include "screens/FoundWordsPopUpController.h"
#include "screens/PooledScrollRect.h"

using namespace engine;
using namespace TavroWordGame;

namespace {

constexpr int kWords = 5000;

std::vector<std::u16string> MakeWords() {
  const std::u16string letters = u"ابپتجدرزسشکگلمنوهی";
  std::vector<std::u16string> words;
  for (size_t i = 0; words.size() < kWords; ++i)
    words.push_back({letters[i % letters.size()], letters[(i / letters.size()) % letters.size()],
                     letters[(i / letters.size() / letters.size()) % letters.size()], u'ه'});
  return words;
}

void BM_ScrollFoundWords(benchmark::State& state) {
  const FreshProcess process;
  auto engine = game_bench::MakeEngine(state, state.range(0) != 0);
  if (!engine) return;
  game_bench::LoadGame(*engine);
  DatabaseManager::Instance()->SeasonsData.extraWordsFinded = MakeWords();
  FoundWordsPopUpController::Instance()->Show();
  game_bench::Steps(*engine, 60);
  PooledScrollRect& list = *FoundWordsPopUpController::Instance()->List();

  float direction = 1;
  size_t mostAlive = 0;
  for (auto _ : state) {
    Transform& content = *list.content;
    content.SetAnchoredPosition(content.AnchoredPosition() + Vector2{0, 40 * direction});
    engine->Frame(1.0f / 60.0f);
    const auto& rows = list.VirtualItems();
    if (rows.empty()) continue;
    if (direction > 0 && rows.back().index == kWords - 1) direction = -1;
    if (direction < 0 && rows.front().index == 0) direction = 1;
    mostAlive = std::max(mostAlive, rows.size());
  }
  state.counters["rows_alive_max"] = static_cast<double>(mostAlive);
  state.counters["rows_made"] = static_cast<double>(list.VirtualItems().size() + list.PoolSize());
}

}  // namespace

BENCHMARK(BM_ScrollFoundWords)->ArgName("drawn")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_MAIN();
