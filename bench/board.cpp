// The word board on the game page's template: laying out a level, and one headless frame while a
// guess is traced or while twelve letters fly into the grid.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "board/FeroltGameManager.h"
#include "content/LevelDataClass.h"
#include "content/SeasonGameClass.h"
#include "data/DatabaseManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/TextLabel.h"
#include "frame/CanvasManager.h"
#include "support/FreshProcess.h"

using namespace engine;
using namespace TavroWordGame;

namespace {

// A headless engine with the game page on its canvas and the player database ready, in a fresh
// process whose data folder is removed afterwards.
class BoardBench {
 public:
  BoardBench() : engine_(std::make_unique<HeadlessBackend>()) {
    DatabaseManager::Instance();
    SceneObject* pages = &CanvasManager::Instance()->GetRoot(CanvasManager::RootsEnum::Pages)->Owner();
    SceneObject* page = Templates::Instantiate("Pages/Game", pages);
    page->Find("Content")->SetActive(true);
    board_ = page->GetComponent<FeroltGameManager>();
    season_.Assets.deckSpr = {"seasons/01_deck"};
    season_.Assets.answerBGSpr = {"seasons/01_answer_bg"};
    engine_.Frame();
  }
  Engine& GetEngine() { return engine_; }
  HeadlessBackend& Backend() { return static_cast<HeadlessBackend&>(engine_.GetBackend()); }
  FeroltGameManager& Board() { return *board_; }
  void Play(const LevelDataClass& level) {
    board_->InitLevel(season_, level);
    for (int i = 0; i < 40; ++i) engine_.Frame();  // the panels' show animation
  }
  Vector2 ItemPosition(size_t item) const {
    const Vector3 p = board_->WordsAnimator[item]->GetTransform().Position();
    return {p.x, p.y};
  }

  SeasonGameClass season_;

 private:
  FreshProcess process_;  // made before the engine and ended after it
  Engine engine_;
  FeroltGameManager* board_ = nullptr;
};

// Seven wheel letters and eight answers: the two-column grid.
LevelDataClass DualSevenLetterLevel() {
  LevelDataClass level;
  level.answers = {u"abcdefg", u"gfedcba", u"abcdef", u"bcdefg", u"cdefg", u"abcd", u"defg", u"gfe"};
  return level;
}

}  // namespace

static void BM_InitLevelDualSevenLetters(benchmark::State& state) {
  BoardBench bench;
  const LevelDataClass level = DualSevenLetterLevel();
  for (auto _ : state) {
    bench.Board().InitLevel(bench.season_, level);
    state.PauseTiming();
    bench.GetEngine().Frame();  // lets the guess panel's delayed close run, as in play
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InitLevelDualSevenLetters)->Unit(benchmark::kMicrosecond);

// The pointer is held over the wheel with three letters traced, moving a little every frame.
static void BM_FrameWhileTracing(benchmark::State& state) {
  BoardBench bench;
  const LevelDataClass level = DualSevenLetterLevel();
  bench.Play(level);
  for (size_t item = 0; item < 3; ++item) {
    bench.Backend().SetPointer(bench.ItemPosition(item), true);
    bench.GetEngine().Frame();
  }
  const Vector2 from = bench.ItemPosition(2);
  int frame = 0;
  for (auto _ : state) {
    bench.Backend().SetPointer(from + Vector2{static_cast<float>(frame++ % 40), 0}, true);
    bench.GetEngine().Frame();
  }
  if (bench.Board().answerGuessNow().size() != 3) state.SkipWithError("the traced guess was lost");
}
BENCHMARK(BM_FrameWhileTracing)->Unit(benchmark::kMicrosecond);

// Twelve letters in flight from the wheel to the grid; any that land are sent off again untimed.
static void BM_FrameWhileTwelveLettersFly(benchmark::State& state) {
  constexpr size_t kFlying = 12;
  BoardBench bench;
  const LevelDataClass level = DualSevenLetterLevel();
  bench.Play(level);
  FeroltGameManager& board = bench.Board();
  const AnswerLineDataClass& grid = board.Layout();
  auto launch = [&] {
    for (size_t i = board.WordsEffect.InFlight(); i < kFlying; ++i)
      board.WordsEffect.ShowTextEffect(&board.WordsTxt[i % 7]->GetTransform(),
                                       &grid.Label(i % 8, i % 5)->GetTransform(), u'a', [] {});
  };
  launch();
  for (auto _ : state) {
    bench.GetEngine().Frame();
    if (board.WordsEffect.InFlight() < kFlying) {
      state.PauseTiming();
      launch();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_FrameWhileTwelveLettersFly)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
