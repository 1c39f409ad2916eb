#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/BoardModel.h"
#include "board/FeroltGameManager.h"
#include "board/TutorialManager.h"
#include "data/LevelProgressClass.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/TextLabel.h"
#include "screens/GamePageController.h"
#include "support/GameScenario.h"

using namespace TavroWordGame;

namespace {

// A level left unfinished and opened again: what the player found and paid for in it comes back.
class GamePageResume : public GameScenario {
 protected:
  FeroltGameManager& Board() { return *FeroltGameManager::Instance(); }
  const LevelDataClass& Level() { return *Board().levelData(); }
  void SetCoins(int32_t coins) { Database().CurrencyProfile.Coin.AddValue(coins - Coins()); }
  void Hint() { TapWhenReady(std::string(GamePath) + "HintButton"); }
  // Pause, the level list, and level `level` of the season again.
  void LeaveAndReopen(int32_t level) {
    TapWhenReady(std::string(GamePath) + "PauseButton");
    TapWhenReady("Canvas/Pages/PausePopUp/Content/Panel/SelectLevel");
    ASSERT_NO_FATAL_FAILURE(OpenLevelFromList(level));
  }
  // The game ends and starts again over the same data; the player opens level `level` of season 0.
  void RestartAndOpen(int32_t level) {
    autoPlayer.reset();
    driver.reset();
    test.reset();
    Launch();
    ASSERT_NO_FATAL_FAILURE(WalkToLevelList(0));
    ASSERT_NO_FATAL_FAILURE(OpenLevelFromList(level));
  }
  // Every cell of a row shows its letter, and shows it as a solved one or as a hinted one.
  void ExpectRowShown(size_t row) {
    const std::u16string& answer = Level().answers[row];
    for (size_t cell = 0; cell < answer.size(); ++cell)
      EXPECT_EQ(Board().Layout().Label(row, cell)->Text(), std::u16string(1, answer[answer.size() - 1 - cell]));
  }
  uint64_t SoundsPlayed() { return test->Backend().Sound().PlayCount(); }
};

// Season 0, level 2 has no tutorial: one answer traced, two hints bought (the first letters of the
// two first unfound words), then the level is left for the list, and later the game is quit.
TEST_F(GamePageResume, FoundAnswersAndPaidLettersComeBackAfterLeavingAndAfterARestart) {
  ASSERT_NO_FATAL_FAILURE(OpenLevelAt(0, 2));
  ASSERT_GE(Level().answers.size(), 3u);
  SetCoins(1000);
  ASSERT_TRUE(autoPlayer->TraceAnswer(Level(), 1)) << autoPlayer->Problem();
  Hint();
  Hint();
  driver->StepSeconds(1);
  const int32_t coins = Coins();
  ASSERT_EQ(coins, 1000 - 2 * GamePageController::Instance()->HintPrice());
  // The board the player never left: the hint it would give next.
  BoardModel stayed = Board().Model();
  const BoardModel::HintStep next = stayed.NextHint();
  ASSERT_NE(next.kind, BoardModel::HintKind::None);

  for (int way = 0; way < 2; ++way) {
    SCOPED_TRACE(way == 0 ? "left for the level list" : "after a restart");
    if (way == 0)
      ASSERT_NO_FATAL_FAILURE(LeaveAndReopen(2));
    else
      ASSERT_NO_FATAL_FAILURE(RestartAndOpen(2));
    const uint64_t soundsBefore = SoundsPlayed();
    driver->StepSeconds(1);
    EXPECT_EQ(SoundsPlayed(), soundsBefore) << "the level comes back silently";
    EXPECT_EQ(Coins(), coins) << "and free";
    const BoardModel& model = Board().Model();
    EXPECT_TRUE(model.IsSettled(1));
    EXPECT_TRUE(Board().answersRecivied()[1]);
    ExpectRowShown(1);
    for (size_t row : {size_t{0}, size_t{2}}) {
      const size_t first = Level().answers[row].size() - 1;
      EXPECT_TRUE(model.IsRevealedByHint(row, first)) << "row " << row;
      EXPECT_EQ(Board().Layout().Label(row, first)->Text(), std::u16string(1, Level().answers[row][0]));
    }
  }
  // The hints go on where they stopped.
  Hint();
  if (next.kind == BoardModel::HintKind::Reveal) {
    EXPECT_TRUE(Board().Model().IsRevealedByHint(next.row, next.cell));
    EXPECT_EQ(Board().Layout().Label(next.row, next.cell)->Text(), std::u16string(1, next.letter));
  } else {
    EXPECT_TRUE(Board().Model().IsSettled(next.row)) << "the word it completes";
  }
  EXPECT_EQ(Coins(), coins - GamePageController::Instance()->HintPrice());
}

// The current level and a replayed one each keep their own record; finishing one removes its record
// and leaves the other's.
TEST_F(GamePageResume, EachUnfinishedLevelKeepsItsOwnRecordAndFinishingRemovesIt) {
  ASSERT_NO_FATAL_FAILURE(OpenLevelAt(0, 3));
  ASSERT_TRUE(autoPlayer->TraceAnswer(Level(), 0)) << autoPlayer->Problem();
  const std::u16string current = Level().answers[0];
  ASSERT_NO_FATAL_FAILURE(LeaveAndReopen(2));
  ASSERT_TRUE(autoPlayer->TraceAnswer(Level(), 1)) << autoPlayer->Problem();
  const std::u16string replayed = Level().answers[1];
  EXPECT_EQ(LevelProgressClass::Read({0, 3}).found, std::vector<std::u16string>{current});
  EXPECT_EQ(LevelProgressClass::Read({0, 2}).found, std::vector<std::u16string>{replayed});

  ASSERT_NO_FATAL_FAILURE(FindAllAnswers());
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("LevelProgress_0_2")) << "a finished level keeps no record";
  EXPECT_EQ(LevelProgressClass::Read({0, 3}).found, std::vector<std::u16string>{current});
  EXPECT_EQ(Current(), (std::pair<int32_t, int32_t>{0, 3})) << "a replayed level opens nothing";
}

// The first level's message and hand come as on every opening of the player's current level, with
// the answers found before already in their rows.
TEST_F(GamePageResume, ATutorialLevelTeachesAsBeforeWithItsAnswersBack) {
  ASSERT_NO_FATAL_FAILURE(OpenLevelAt(0, 0));
  ASSERT_TRUE(autoPlayer->CloseTutorialMessage()) << autoPlayer->Problem();
  ASSERT_TRUE(autoPlayer->TraceAnswer(Level(), 0)) << autoPlayer->Problem();
  ASSERT_NO_FATAL_FAILURE(LeaveAndReopen(0));
  ExpectRowShown(0);
  EXPECT_TRUE(autoPlayer->CloseTutorialMessage()) << "the message shows again";
  EXPECT_TRUE(driver->StepUntil([] { return TutorialManager::Instance()->HandShown(); }, 2)) << "and the hand";
}

}  // namespace
