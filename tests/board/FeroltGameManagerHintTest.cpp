/*
 * Checks which letter a hint reveals, what it does once a word is complete or nothing is left to
 * reveal, and when the hint button pulses. The hint tests lay out a level with Play, call Hint, in
 * some cases around a Trace, and read the rows back through RowAsRead. A word is settled at the
 * moment it is completed, but answersRecivied turns true only later, once its letters have been
 * sent. The place of each Wait therefore decides which of these two states a test sees.
 */
#include <gtest/gtest.h>

#include "support/BoardFixture.h"

using namespace TavroWordGame;

namespace {

class FeroltGameManagerHintTest : public BoardFixture {
 protected:
  // The row's letters as the player reads them, first letter first ('.' for an empty cell).
  std::u16string RowAsRead(size_t row, size_t length) const {
    // A word's first letter stands in the row's highest cell, so the row is read from its end:
    // after one hint on bad, cell 2 holds b and the result is "b..". The condition compares before
    // it decrements, so for a length of 3 the body sees c as 2, 1, 0 and the unsigned index never
    // wraps there.
    std::u16string word;
    for (size_t c = length; c-- > 0;) word += CellText(row, c).empty() ? u"." : CellText(row, c);
    return word;
  }
};

}  // namespace

TEST_F(FeroltGameManagerHintTest, HintsGiveFirstLettersInRowOrderThenSecondLetters) {
  const auto level = Level({u"bad", u"dab", u"abed"});
  Play(level);
  // Six hints go through the three rows twice, one letter position at a time. The list stops
  // before a third round, because a third letter would complete bad.
  const std::vector<std::vector<std::u16string>> afterEachHint = {
      {u"b..", u"...", u"...."}, {u"b..", u"d..", u"...."}, {u"b..", u"d..", u"a..."},
      {u"ba.", u"d..", u"a..."}, {u"ba.", u"da.", u"a..."}, {u"ba.", u"da.", u"ab.."},
  };
  for (size_t hint = 0; hint < afterEachHint.size(); ++hint) {
    ASSERT_TRUE(board->Hint()) << "hint " << hint + 1;
    const std::vector<std::u16string> rows = {RowAsRead(0, 3), RowAsRead(1, 3), RowAsRead(2, 4)};
    EXPECT_EQ(rows, afterEachHint[hint]) << "after hint " << hint + 1;
  }
  // Cell 2 of row 0 holds the b of bad, the first letter revealed.
  EXPECT_EQ(CellSprite(0, 2), board->selectedAnswerSpr.name);
  EXPECT_EQ(CellState(0, 2), FeroltGameManager::ShakeState);
  EXPECT_EQ(TimesPlayed("sfx/hint"), afterEachHint.size());
}

TEST_F(FeroltGameManagerHintTest, AnAnswerFoundByThePlayerIsSkipped) {
  const auto level = Level({u"bad", u"dab"});
  Play(level);
  Trace(u"bad");
  Wait(0.5f);
  ASSERT_TRUE(board->answersRecivied()[0]);
  // Row 0 is found, so dab takes both hints in turn instead of every second one.
  ASSERT_TRUE(board->Hint());
  EXPECT_EQ(RowAsRead(1, 3), u"d..");
  ASSERT_TRUE(board->Hint());
  EXPECT_EQ(RowAsRead(1, 3), u"da.");
}

TEST_F(FeroltGameManagerHintTest, TheHintThatWouldRevealTheLastLetterCompletesTheWord) {
  const auto level = Level({u"bed", u"bead"}, u"a");
  Play(level);
  // b.. and b..., then be. and be.., then the third hint completes bed.
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(board->Hint());
  ASSERT_EQ(RowAsRead(0, 3), u"be.");
  // Clearing the record makes the count below belong to the fifth hint alone.
  test->Backend().Sound().ClearPlays();
  ASSERT_TRUE(board->Hint());
  EXPECT_EQ(TimesPlayed("sfx/word_correct"), 1u) << "judged as if traced";
  EXPECT_EQ(board->WordsEffect.InFlight(), 1u);
  Wait(1.5f);
  EXPECT_TRUE(board->answersRecivied()[0]);
  EXPECT_EQ(RowAsRead(0, 3), u"bed");
  EXPECT_EQ(RowAsRead(1, 4), u"be..");
  // bead is still open at "be..", so completing bed must not end the level.
  EXPECT_EQ(pages.resultPages, 0);
}

TEST_F(FeroltGameManagerHintTest, AThreeLetterWordIsCompletedByTheThirdHint) {
  const auto level = Level({u"bed"});
  Play(level);
  ASSERT_TRUE(board->Hint());
  EXPECT_EQ(RowAsRead(0, 3), u"b..");
  ASSERT_TRUE(board->Hint());
  EXPECT_EQ(RowAsRead(0, 3), u"be.");
  ASSERT_TRUE(board->Hint());
  Wait(1.5f);
  EXPECT_EQ(RowAsRead(0, 3), u"bed");
  EXPECT_TRUE(board->answersRecivied()[0]);
  // The wait above lets the letters reach the row; this one leaves time for the result page that
  // follows them.
  Wait(1.5f);
  EXPECT_EQ(pages.resultPages, 1) << "the word completed by a hint ends the level like a traced one";
}

TEST_F(FeroltGameManagerHintTest, WithEveryAnswerFoundAHintCostsNothingAndLaterOnesStopAtOnce) {
  const auto level = Level({u"bed"});
  Play(level);
  Trace(u"bed");
  Wait(0.5f);  // the pause before the result page
  ASSERT_TRUE(board->answersRecivied()[0]);
  test->Backend().Sound().ClearPlays();
  // The first call with nothing left plays its sound and moves the pointer to NoHintLeft; the next
  // one stops before the sound, so the count stays at 1.
  EXPECT_FALSE(board->Hint());
  EXPECT_EQ(TimesPlayed("sfx/hint"), 1u) << "the sound has played";
  EXPECT_EQ(board->hintPointer(), FeroltGameManager::NoHintLeft);
  EXPECT_FALSE(board->Hint());
  EXPECT_EQ(TimesPlayed("sfx/hint"), 1u) << "from now on nothing happens at all";
}

TEST_F(FeroltGameManagerHintTest, ANewLevelStartsTheHintsAgain) {
  const auto level = Level({u"bed"});
  Play(level);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(board->Hint());
  Wait(3);
  const auto next = Level({u"dab"});
  Play(next);
  // A new level's pointer starts at 1, whatever the hints of the level before did to it.
  EXPECT_EQ(board->hintPointer(), 1);
  ASSERT_TRUE(board->Hint());
  EXPECT_EQ(RowAsRead(0, 3), u"d..");
}

TEST_F(FeroltGameManagerHintTest, TheHintButtonPulsesEveryFiveToTenSeconds) {
  auto* hint = board->hintAnimator;
  ASSERT_NE(hint, nullptr);
  float last = engine::Time::GameTime();
  for (int pulse = 0; pulse < 3; ++pulse) {
    // The frame limit makes a button that never pulses fail at the assertion below instead of
    // looping for ever.
    for (int frame = 0; frame < 1100 && hint->CurrentState() != FeroltGameManager::ShakeState; ++frame) Step();
    ASSERT_EQ(hint->CurrentState(), FeroltGameManager::ShakeState) << "pulse " << pulse + 1;
    const float interval = engine::Time::GameTime() - last;
    // The pulse is noticed only between frames, so the measured interval gets a little slack on
    // both sides.
    EXPECT_GE(interval, board->hintShake.range.x - 0.02f);
    EXPECT_LE(interval, board->hintShake.range.y + 0.02f);
    last = engine::Time::GameTime();
    // Back to idle, or the next round would take this same pulse for a new one.
    hint->Play(FeroltGameManager::IdleState);
  }
}

// The pulse runs on the game clock: a paused game keeps the hint button still.
TEST_F(FeroltGameManagerHintTest, TheHintButtonRestsWhileTheGameIsPaused) {
  auto* hint = board->hintAnimator;
  ASSERT_NE(hint, nullptr);
  engine::Time::SetTimeScale(0);
  for (int frame = 0; frame < 1100; ++frame) Step();
  EXPECT_NE(hint->CurrentState(), FeroltGameManager::ShakeState);
  // With the clock running again a pulse must come, which shows that the pause alone kept the
  // button still.
  engine::Time::SetTimeScale(1);
  for (int frame = 0; frame < 1100 && hint->CurrentState() != FeroltGameManager::ShakeState; ++frame) Step();
  EXPECT_EQ(hint->CurrentState(), FeroltGameManager::ShakeState);
}

// A row whose word is settled (traced, or completed by a hint) is never a hint's target, even while
// its letters are still flying to it.
TEST_F(FeroltGameManagerHintTest, ASettledWordIsNeverAHintTargetWhileItsLettersFly) {
  const auto level = Level({u"bed"});
  Play(level);
  ASSERT_TRUE(board->Hint());
  ASSERT_TRUE(board->Hint());
  ASSERT_TRUE(board->Hint()) << "the third hint completes the word";
  ASSERT_FALSE(board->answersRecivied()[0]) << "its letters are still being sent";
  test->Backend().Sound().ClearPlays();
  EXPECT_FALSE(board->Hint()) << "nothing is left to reveal, so nothing may be charged";
  // Long enough for a second judging, if there were one, to show as another sound or a second
  // result page.
  Wait(3);
  EXPECT_EQ(TimesPlayed("sfx/word_correct"), 0u) << "the word is not judged a second time";
  EXPECT_EQ(pages.resultPages, 1);
}

TEST_F(FeroltGameManagerHintTest, AHintJustAfterTracingGoesToAnotherRow) {
  const auto level = Level({u"bad", u"dab"});
  Play(level);
  Trace(u"bad");
  ASSERT_FALSE(board->answersRecivied()[0]) << "the traced word's letters are still being sent";
  // Row 0 comes first in hint order, so this hint reaches dab only because tracing settles bad
  // before its letters arrive.
  ASSERT_TRUE(board->Hint());
  EXPECT_EQ(RowAsRead(1, 3), u"d..");
  Wait(1.5f);
  EXPECT_EQ(RowAsRead(0, 3), u"bad");
}

TEST_F(FeroltGameManagerHintTest, AHintedLetterReadsAsHintedUntilItsWordIsSettled) {
  const auto level = Level({u"bad", u"dab"});
  Play(level);
  // Sampled from row 1 before any hint: the first hint goes to row 0, so this label still has the
  // solved colour.
  const engine::Color solved = board->Layout().Label(1, 0)->color;
  ASSERT_NE(solved, board->hintedLetterColor);
  ASSERT_TRUE(board->Hint());
  EXPECT_EQ(board->Layout().Label(0, 2)->color, board->hintedLetterColor);
  Trace(u"bad");
  Wait(1.5f);
  for (size_t cell = 0; cell < 3; ++cell) EXPECT_EQ(board->Layout().Label(0, cell)->color, solved) << cell;
  Play(level);
  EXPECT_EQ(board->Layout().Label(0, 2)->color, solved) << "a new level starts with solved colours";
}
