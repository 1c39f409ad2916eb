/*
 * Checks how the board is built from its template and how a level is laid out on it: the choice
 * between one and two columns, the cells of each row, the wheel layout and its letters. InitBoard
 * prepares items and cells, and InitLevel then shows as many of them as the level needs and hides
 * the rest. The later tests give it content that exceeds the board, or no board parts at all, and
 * expect a log line and a board that keeps working or stays idle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "content/BoardLimits.h"
#include "engine/base/Log.h"
#include "engine/ui/Image.h"
#include "support/BoardFixture.h"

using namespace TavroWordGame;
using engine::SceneObject;

namespace {

class FeroltGameManagerSetUpTest : public BoardFixture {
 protected:
  // Counts by each cell's own active flag, so a hidden row can still report active cells; RowShown
  // answers for the row itself.
  size_t ActiveCells(const AnswerLineDataClass& grid, size_t row) const {
    size_t active = 0;
    for (size_t c = 0; c < grid.items[row].size(); ++c) active += grid.Cell(row, c)->ActiveSelf() ? 1 : 0;
    return active;
  }
  bool RowShown(const AnswerLineDataClass& grid, size_t row) const { return grid.lines[row]->Owner().ActiveSelf(); }
};

}  // namespace

TEST_F(FeroltGameManagerSetUpTest, TheGamePageTemplateServesEveryLevelTheContentMayHave) {
  // Default limits are the measure here: the page template has to match them number for number, so
  // changing one side means changing the other.
  const BoardLimits limits;
  EXPECT_EQ(board->wordsCount, limits.wordsCount);
  EXPECT_EQ(board->WordsTxt.size(), static_cast<size_t>(limits.wordsCount));
  // A set finds missing and surplus letter counts, but not two layouts for the same count.
  std::set<int32_t> counts;
  for (const auto& layout : board->structureOfWords) {
    counts.insert(layout.count);
    EXPECT_EQ(layout.points.size(), static_cast<size_t>(layout.count)) << "layout for " << layout.count;
  }
  EXPECT_EQ(counts, std::set<int32_t>(limits.wheelLayoutCounts.begin(), limits.wheelLayoutCounts.end()));
  EXPECT_EQ(board->AnswerSingleLineData.RowCount(), static_cast<size_t>(limits.singleLineRows));
  EXPECT_EQ(board->AnswerDualLineData.RowCount(), static_cast<size_t>(limits.dualLineRows));
  // The casts give both grids one pointer type, which the braced list needs for its element type.
  for (const AnswerLineDataClass* grid : {static_cast<const AnswerLineDataClass*>(&board->AnswerSingleLineData),
                                          static_cast<const AnswerLineDataClass*>(&board->AnswerDualLineData)}) {
    EXPECT_EQ(grid->lineOfItemsCount, limits.lineOfItemsCount);
    for (size_t r = 0; r < grid->RowCount(); ++r)
      for (size_t c = 0; c < static_cast<size_t>(limits.lineOfItemsCount); ++c) {
        ASSERT_NE(grid->Label(r, c), nullptr);
        EXPECT_EQ(grid->Background(r, c)->sprite.name, board->defaultAnswerSpr.name);
        EXPECT_NE(grid->CellAnimator(r, c), nullptr);
      }
  }
}

TEST_F(FeroltGameManagerSetUpTest, BuildingTheBoardASecondTimeChangesNothing) {
  // The fixture's board is already built, so the counts taken here must survive another InitBoard:
  // no item or cell may be added twice.
  const size_t items = board->wordsPanel->GameObject().ChildCount();
  const size_t cells = board->AnswerSingleLineData.lines[0]->ChildCount();
  board->InitBoard();
  EXPECT_EQ(FeroltGameManager::Instance(), board);
  EXPECT_EQ(board->wordsPanel->GameObject().ChildCount(), items);
  EXPECT_EQ(board->AnswerSingleLineData.lines[0]->ChildCount(), cells);
  EXPECT_EQ(board->WordsTxt.size(), 7u);
  EXPECT_EQ(board->line->Points().size(), 1u) << "the line always keeps one point";
}

TEST_F(FeroltGameManagerSetUpTest, FiveAnswersUseOneColumnAndSixUseTwo) {
  const auto five = Level({u"ab", u"ba", u"abc", u"cab", u"bca"});
  Play(five);
  EXPECT_EQ(board->lineType, FeroltGameManager::LineEnum::Single);
  for (size_t r = 0; r < 5; ++r) EXPECT_TRUE(RowShown(board->AnswerSingleLineData, r));
  for (size_t r = 0; r < board->AnswerDualLineData.RowCount(); ++r)
    EXPECT_FALSE(RowShown(board->AnswerDualLineData, r));

  // The sixth answer is what tips the board over to two columns; the single grid's rows have to be
  // hidden again, since the level before showed all five.
  const auto six = Level({u"ab", u"ba", u"abc", u"cab", u"bca", u"acb"});
  Play(six);
  EXPECT_EQ(board->lineType, FeroltGameManager::LineEnum::Dual);
  const auto& dual = board->AnswerDualLineData;
  for (size_t r = 0; r < 5; ++r) EXPECT_FALSE(RowShown(board->AnswerSingleLineData, r));
  for (size_t r = 0; r < 6; ++r) EXPECT_TRUE(RowShown(dual, r)) << "row " << r;
  for (size_t r = 6; r < dual.RowCount(); ++r) EXPECT_FALSE(RowShown(dual, r)) << "row " << r;
  // Rows are numbered down the left column and then down the right one, so row 5 is the first
  // child of the right root.
  for (size_t r = 0; r < 5; ++r) {
    EXPECT_EQ(dual.lines[r], dual.LRoot->Child(r)) << "the first rows fill the left column from the top";
    EXPECT_EQ(dual.lines[5 + r], dual.RRoot->Child(r));
  }
  // Row 5 holds acb, hence three cells.
  EXPECT_EQ(ActiveCells(dual, 5), 3u);
}

TEST_F(FeroltGameManagerSetUpTest, RowsShowOneEmptyCellPerLetterInTheSeasonsColours) {
  const auto level = Level({u"abc", u"abcd", u"abcde"});
  Play(level);
  const auto& grid = board->AnswerSingleLineData;
  for (size_t r = 0; r < 3; ++r) {
    EXPECT_TRUE(RowShown(grid, r));
    // The answers have 3, 4 and 5 letters, so row r shows 3 + r cells.
    EXPECT_EQ(ActiveCells(grid, r), 3 + r);
    for (size_t c = 0; c < 3 + r; ++c) {
      EXPECT_TRUE(grid.Cell(r, c)->ActiveSelf());
      EXPECT_EQ(CellText(r, c), u"");
      EXPECT_EQ(CellSprite(r, c), season.Assets.answerBGSpr.name);
    }
  }
  EXPECT_FALSE(RowShown(grid, 3));
  EXPECT_FALSE(RowShown(grid, 4));
  EXPECT_EQ(board->deckImg->sprite, season.Assets.deckSpr);
  EXPECT_EQ(board->answersRecivied(), std::vector<bool>(3, false));
}

TEST_F(FeroltGameManagerSetUpTest, TheShownCellsStandSideBySideLeftToRight) {
  const auto level = Level({u"abcd"});
  Play(level);
  const auto& grid = board->AnswerSingleLineData;
  // Starts far below any real position, so the first cell passes the comparison.
  float left = -1e9f;
  for (size_t c = 0; c < 4; ++c) {
    const float x = grid.Cell(0, c)->GetTransform().Position().x;
    EXPECT_GT(x, left) << "cell " << c;
    left = x;
  }
  // After the loop left holds the x of the last cell, so this is the midpoint between the outer
  // two. Hidden cells must take no room, or the word would stand off centre.
  const float middle = (grid.Cell(0, 0)->GetTransform().Position().x + left) / 2;
  EXPECT_NEAR(middle, grid.lines[0]->Position().x, 0.01f) << "the word stands in the middle of its row";
}

TEST_F(FeroltGameManagerSetUpTest, TheWheelShowsTheLevelsLettersOnTheLayoutForTheirCount) {
  const auto level = Level({u"abc", u"cad"});  // a, b, c, d
  Play(level);
  ASSERT_EQ(board->words(), u"abcd");
  // The index points into structureOfWords; the layout found there has one point per letter, and
  // item k takes point k.
  const auto& layout = board->structureOfWords[static_cast<size_t>(board->structureOfWordsIndex)];
  EXPECT_EQ(layout.count, 4);
  for (size_t k = 0; k < 4; ++k) {
    const auto& item = board->WordsAnimator[k]->GameObject();
    EXPECT_TRUE(item.ActiveSelf());
    EXPECT_EQ(board->WordsTxt[k]->Text(), std::u16string(1, u"abcd"[k]));
    const engine::Vector3 p = item.GetTransform().LocalPosition();
    EXPECT_EQ((engine::Vector2{p.x, p.y}), layout.points[k]);
  }
  for (size_t k = 4; k < board->WordsTxt.size(); ++k) EXPECT_FALSE(board->WordsAnimator[k]->GameObject().ActiveSelf());
  // One flag per item of the wheel, hidden ones included, and not one per letter of the level.
  EXPECT_EQ(board->wordsRecieved(), std::vector<bool>(board->WordsTxt.size(), false));
}

TEST_F(FeroltGameManagerSetUpTest, DuplicateLettersFollowTheDistinctOnes) {
  // The answers supply a and b once each; the two added b's come after them, which makes abbb.
  const auto level = Level({u"ab", u"ba"}, u"bb");
  Play(level);
  EXPECT_EQ(board->words(), u"abbb");
  EXPECT_EQ(board->WordsTxt[3]->Text(), u"b");
}

TEST_F(FeroltGameManagerSetUpTest, OfTwoLayoutsForOneCountTheFirstIsUsed) {
  // Placed ahead of the template's own layouts with points of its own, so the position of an item
  // tells which layout was used.
  FeroltGameManager::StructureOfWordsClass first;
  first.count = 3;
  first.points = {{10, 20}, {30, 40}, {50, 60}};
  board->structureOfWords.insert(board->structureOfWords.begin(), first);
  const auto level = Level({u"abc"});
  Play(level);
  EXPECT_EQ(board->structureOfWordsIndex, 0);
  // The third letter takes the third point, (50, 60).
  const engine::Vector3 p = board->WordsAnimator[2]->GetTransform().LocalPosition();
  EXPECT_EQ((engine::Vector2{p.x, p.y}), (engine::Vector2{50, 60}));
}

TEST_F(FeroltGameManagerSetUpTest, ALetterCountWithoutALayoutKeepsThePreviousOneAndSaysSo) {
  // Lays out a level that has a layout first, so there is a known index to keep when the
  // two-letter level finds none.
  const auto three = Level({u"abc"});
  Play(three);
  const int32_t previous = board->structureOfWordsIndex;
  engine::LogCapture log;
  const auto two = Level({u"ab"});
  Play(two);
  EXPECT_EQ(board->structureOfWordsIndex, previous);
  EXPECT_TRUE(log.Contains("no wheel layout")) << "the content breaks a rule of the board";
  // Only the positions are carried over: the number of items shown still follows the new level, so
  // the third one is hidden.
  EXPECT_TRUE(board->WordsAnimator[1]->GameObject().ActiveSelf());
  EXPECT_FALSE(board->WordsAnimator[2]->GameObject().ActiveSelf());
}

TEST_F(FeroltGameManagerSetUpTest, AnswersBeyondTheGridAreReportedAndNeverCrash) {
  engine::LogCapture log;
  // The added abc puts two of each letter on the wheel, without which cc could not be traced.
  const auto level = Level({u"ab", u"ba", u"abc", u"cab", u"bca", u"acb", u"bac", u"cba", u"aa", u"bb", u"cc"}, u"abc");
  Play(level);
  EXPECT_TRUE(log.Contains("11 answers"));
  Trace(u"cc");  // its row would be the eleventh
  Wait(1.5f);
  // The word has no row to fly to, yet it is marked as found, so progress does not depend on there
  // being cells.
  EXPECT_TRUE(board->answersRecivied()[10]);
  EXPECT_TRUE(board->Hint());
  // Row 0 is ab, and its first letter belongs in cell 1.
  EXPECT_EQ(CellText(0, 1), u"a");
}

// Content that breaks the board's limits still loads (and is logged then); its level is laid out as
// far as the board reaches, and plays without harm there.
TEST_F(FeroltGameManagerSetUpTest, AnAnswerLongerThanARowShowsTheCellsThereAre) {
  // Capturing starts before the level is built, so messages from building it and from laying it
  // out are both caught.
  engine::LogCapture log;
  const auto level = Level({u"abc", u"cabcabcabcab"});
  Play(level);
  EXPECT_TRUE(log.Contains("\"cabcabcabcab\" is longer than a grid row"));
  const auto& grid = board->AnswerSingleLineData;
  const size_t rowCells = static_cast<size_t>(grid.lineOfItemsCount);
  // The test has a point only while the twelve letters exceed a row.
  ASSERT_LT(rowCells, 12u);
  EXPECT_EQ(ActiveCells(grid, 1), rowCells);
  Trace(u"abc");
  Wait(1);
  // Once abc is found, the hints below have only the long word to go to.
  EXPECT_TRUE(board->answersRecivied()[0]);
  // Hints go first letters first, from the row's far end: the letters whose cells exist show there.
  for (int hint = 0; hint < 20; ++hint) {
    board->Hint();
    Wait(0.1f);
  }
  const std::u16string& answer = level.answers[1];
  // Cell c shows the letter c places before the last: for c = 2 that is answer[9], a c. Cells 0
  // and 1 are left out of the comparison.
  for (size_t c = 2; c < rowCells; ++c) EXPECT_EQ(CellText(1, c), std::u16string(1, answer[answer.size() - 1 - c]));
  EXPECT_FALSE(board->endGame());
}

TEST_F(FeroltGameManagerSetUpTest, ABoardWithoutItsPartsStaysInertAndSaysWhatIsMissing) {
  engine::LogCapture log;
  SceneObject* bare = SceneObject::Create("Bare");
  // Adding the component to an empty object is enough to run its set-up, so the log already names
  // the missing part on the next line.
  auto* inert = bare->AddComponent<FeroltGameManager>();
  EXPECT_TRUE(log.Contains("lacks wordsPanel"));
  const auto level = Level({u"abc"});
  // The level is turned down and not kept, so the calls after it find no level and return without
  // doing anything.
  inert->InitLevel(season, level);
  EXPECT_EQ(inert->levelData(), nullptr);
  EXPECT_FALSE(inert->Hint());
  inert->ApplyShuffle();
  EXPECT_FALSE(inert->shuffling);
  // One frame shows that the per-frame update also runs without the parts.
  Step();
}

TEST_F(FeroltGameManagerSetUpTest, LayingOutALevelDropsTheGuessInProgress) {
  const auto level = Level({u"abc"});
  Play(level);
  // The pointer is still down after the drag, so ab is a guess in progress when the level is laid
  // out again.
  Press(ItemWith(u'a'));
  DragTo(ItemWith(u'b'));
  ASSERT_EQ(board->answerGuessNow(), u"ab");
  board->InitLevel(season, level);
  EXPECT_EQ(board->answerGuessNow(), u"");
  EXPECT_EQ(board->line->Points().size(), 1u);
  EXPECT_EQ(board->wordsRecieved(), std::vector<bool>(board->WordsTxt.size(), false));
  // The release arrives with the guess already empty; had the letters been kept, ab would be
  // judged here and sound as wrong.
  Release();
  Wait(0.5f);
  EXPECT_EQ(TimesPlayed("sfx/word_wrong"), 0u) << "nothing is judged";
}
