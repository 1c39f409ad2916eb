/*
 * Checks the rules of a level on a bare BoardModel, with no scene and no clock: verdicts on
 * guesses, the guess itself, the order of hints and the end of the level. Each test builds its
 * model through Level and, where the shown letters matter, reads the rows back through Read. Two
 * steps of a finished word are kept apart: Settle makes its verdict known and takes it out of the
 * hints, while MarkFound counts it towards the end of the level.
 */
#include "board/BoardModel.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using TavroWordGame::BoardModel;
using Verdict = BoardModel::Verdict;
using HintKind = BoardModel::HintKind;

namespace {

// The item count is set before the level starts and bounds the indices AddToGuess accepts: with
// the default of 5, item 9 is refused. The wheel letters stay abde whatever the answers are.
BoardModel Level(std::vector<std::u16string> answers, size_t items = 5) {
  BoardModel model;
  model.SetItemCount(items);
  model.StartLevel(std::move(answers), u"abde");
  return model;
}

// The rows as a player reads them, first letter first, '.' for an empty cell.
std::vector<std::u16string> Read(const BoardModel& model) {
  std::vector<std::u16string> rows;
  for (size_t r = 0; r < model.Answers().size(); ++r) {
    std::u16string row;
    // Column 0 holds a word's last letter, so counting down spells it forwards: bad is read from
    // columns 2, 1, 0. The comparison comes before the decrement, so the unsigned index cannot
    // wrap inside the body and a row of length 0 is skipped.
    for (size_t c = model.RowLength(r); c-- > 0;) row += model.IsCellEmpty(r, c) ? u'.' : model.CellLetter(r, c);
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

TEST(BoardModelTest, JudgesAnswersBeforeExtraWordsAndShortGuessesAsWrong) {
  BoardModel model = Level({u"bad", u"ab"});
  const std::set<std::u16string> dictionary = {u"bad", u"dab", u"bed", u"ad"};
  const std::set<std::u16string> foundBefore = {u"bed"};
  const BoardModel::ExtraWords extra{[&](std::u16string_view w) { return dictionary.count(std::u16string(w)) > 0; },
                                     [&](std::u16string_view w) { return foundBefore.count(std::u16string(w)) > 0; }};
  struct Case {
    std::u16string guess;
    Verdict verdict;
  };
  // ab and ad are both two letters long, yet ab passes because it is an answer; ad is in the
  // dictionary and still wrong.
  const std::vector<Case> cases = {
      {u"bad", Verdict::AnswerNew},      {u"ab", Verdict::AnswerNew}, {u"dab", Verdict::ExtraWordNew},
      {u"bed", Verdict::ExtraWordKnown}, {u"ad", Verdict::Wrong},     {u"xyz", Verdict::Wrong},
  };
  for (const Case& c : cases) EXPECT_EQ(model.Judge(c.guess, extra).verdict, c.verdict);
  EXPECT_EQ(model.Judge(u"ab", extra).row, 1u);
  model.Settle(0);
  EXPECT_EQ(model.Judge(u"bad", extra).verdict, Verdict::AnswerKnown) << "settled, though not yet found";
}

TEST(BoardModelTest, TheGuessStepsBackOnlyOntoItsLastLetter) {
  BoardModel model = Level({u"bad"});
  EXPECT_TRUE(model.AddToGuess(0, u'b'));
  EXPECT_TRUE(model.AddToGuess(1, u'a'));
  EXPECT_FALSE(model.AddToGuess(1, u'a')) << "an item joins the guess once";
  EXPECT_FALSE(model.StepBackOnto(u'b').has_value()) << "b is not the last letter";
  EXPECT_EQ(model.StepBackOnto(u'a'), 1u);
  EXPECT_EQ(model.Guess(), u"b");
  EXPECT_FALSE(model.StepBackOnto(u'b').has_value()) << "one letter never steps back";
  EXPECT_FALSE(model.AddToGuess(9, u'x')) << "no such item";
  model.ClearGuess();
  EXPECT_TRUE(model.Guess().empty());
  EXPECT_FALSE(model.IsInGuess(0));
}

TEST(BoardModelTest, HintsGoFirstLettersFirstAndCompleteAWordAtItsLastLetter) {
  BoardModel model = Level({u"bad", u"dab", u"abed"});
  const std::vector<std::vector<std::u16string>> after = {
      {u"b..", u"...", u"...."}, {u"b..", u"d..", u"...."}, {u"b..", u"d..", u"a..."},
      {u"ba.", u"d..", u"a..."}, {u"ba.", u"da.", u"a..."}, {u"ba.", u"da.", u"ab.."},
  };
  for (const auto& rows : after) {
    ASSERT_EQ(model.NextHint().kind, HintKind::Reveal);
    EXPECT_EQ(Read(model), rows);
  }
  // Six hints have left bad one letter short, so the seventh answers Complete for row 0, and the
  // test settles the word itself.
  const BoardModel::HintStep complete = model.NextHint();
  EXPECT_EQ(complete.kind, HintKind::Complete);
  EXPECT_EQ(complete.row, 0u);
  EXPECT_TRUE(model.IsRevealedByHint(0, 2));
  model.Settle(0);
  EXPECT_FALSE(model.IsRevealedByHint(0, 2)) << "a settled word shows as solved";
  EXPECT_EQ(Read(model)[0], u"bad");
}

TEST(BoardModelTest, NoHintIsLeftOnceEveryWordIsSettled) {
  BoardModel model = Level({u"bad"});
  model.Settle(0);
  EXPECT_EQ(model.NextHint().kind, HintKind::None);
  EXPECT_EQ(model.HintPointer(), BoardModel::NoHintLeft);
  EXPECT_FALSE(model.AllFound()) << "settled is not found: its letters have not been sent yet";
  model.MarkFound(0);
  EXPECT_TRUE(model.AllFound());
  EXPECT_TRUE(model.TakeLevelEnd());
  EXPECT_FALSE(model.TakeLevelEnd()) << "the level ends once";
  // The pointer stands at NoHintLeft and the end has been taken; starting a level has to reset
  // both.
  model.StartLevel({u"dab"}, u"abd");
  EXPECT_FALSE(model.LevelEnded());
  EXPECT_EQ(model.HintPointer(), 1);
}
