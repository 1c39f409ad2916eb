#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/BoardFixture.h"

using namespace TavroWordGame;
using engine::Vector2;

namespace {

// A level left while its routines run: the next one starts on a clean board, and nothing of the
// level that was left reaches it later.
class FeroltGameManagerLevelRoutinesTest : public BoardFixture {
 protected:
  // What a freshly laid out level shows: no letter in the air or on the grid, no shuffle, the shown
  // items on the layout's points with their animators on; once their poses have played, at their
  // rest size.
  void ExpectCleanBoard(const std::string& when, bool posesPlayed) {
    SCOPED_TRACE(when);
    EXPECT_EQ(board->WordsEffect.InFlight(), 0u) << "no letter stays in the air";
    EXPECT_FALSE(board->shuffling);
    const auto& points = board->structureOfWords[static_cast<size_t>(board->structureOfWordsIndex)].points;
    for (size_t k = 0; k < board->words().size(); ++k) {
      const engine::Transform& root = board->WordsAnimator[k]->GetTransform();
      EXPECT_TRUE(board->WordsAnimator[k]->Enabled()) << "item " << k;
      if (posesPlayed) {
        EXPECT_EQ(root.LocalScale(), (engine::Vector3{1, 1, 1})) << "item " << k;
      }
      EXPECT_LT(Vector2::Distance({root.LocalPosition().x, root.LocalPosition().y}, points[k]), 0.01f) << "item " << k;
    }
    for (size_t row = 0; row < board->Model().Answers().size(); ++row)
      for (size_t cell = 0; cell < board->Model().Answers()[row].size(); ++cell)
        EXPECT_EQ(CellText(row, cell), u"") << "row " << row << " cell " << cell;
    EXPECT_EQ(board->answersRecivied(), std::vector<bool>(board->Model().Answers().size(), false));
  }
};

struct Moment {
  const char* what;
  std::function<void()> reach;
};

}  // namespace

TEST_F(FeroltGameManagerLevelRoutinesTest, ALevelLaidOutMidWayStartsOnACleanBoard) {
  pages.extraWordTarget = &board->deckImg->GetTransform();
  const auto level = Level({u"bead"}, u"a");
  const auto next = Level({u"dab"}, u"e");
  const Moment moments[] = {
      {"mid-shuffle, on the way to the centre",
       [this] {
         board->ApplyShuffle();
         Wait(0.2f);
       }},
      {"mid-shuffle, pulsing",
       [this] {
         board->ApplyShuffle();
         Wait(0.6f);
       }},
      {"mid-flight of an answer's letters",
       [this] {
         Trace(u"bead");
         Wait(0.1f);
       }},
      {"mid-flight of a shuffle and an answer",
       [this] {
         board->ApplyShuffle();
         Trace(u"bead");
       }},
      {"mid-flight of a new extra word's +1", [this] { Trace(u"bed"); }},
      {"while a hint completes the last word",
       [this] {
         for (int i = 0; i < 4 && !board->Model().AllFound(); ++i) board->Hint();
         Wait(0.05f);
       }},
  };
  for (const Moment& moment : moments) {
    Play(level);
    moment.reach();
    board->InitLevel(season, next);
    ExpectCleanBoard(std::string(moment.what) + ", at once", false);
    Wait(3);
    ExpectCleanBoard(std::string(moment.what) + ", after the old routines' time", true);
    EXPECT_EQ(pages.resultPages, 0) << moment.what << ": the level that was left is not finished";
  }
  Trace(u"dab");
  Wait(3);
  EXPECT_EQ(pages.resultPages, 1) << "the new level plays on";
}
