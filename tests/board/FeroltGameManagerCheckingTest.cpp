/*
 * Tests what the board does with a traced word, from the verdict on release to the end of the
 * level. A guess is a new answer, an answer found before, a new or known extra word, or wrong, and
 * each verdict has its panel colour and sound. A new answer sends its letters flying into its row,
 * is marked as received a little later, and when it is the last one leads to the result page. The
 * tests trace words through the fixture, step the game clock and read the board, the saved profile
 * and the counters in pages.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "engine/ui/Image.h"
#include "frame/BackManager.h"
#include "support/BoardFixture.h"

using namespace TavroWordGame;

namespace {

// The extra words of the fixture are ab, bad, bed, dab and bee.
class FeroltGameManagerCheckingTest : public BoardFixture {
 protected:
  // Steps in frames of a millisecond, for the timings of the fill.
  void WaitFinely(float seconds) { test->StepTime(0.001f, static_cast<int>(seconds * 1000 + 0.5f)); }
  // Up to `at` seconds after `since` on the game clock.
  void WaitUntil(float since, float at) { WaitFinely(since + at - engine::Time::GameTime()); }

  const GuessPanelClass& Panel() const { return board->GuessPanel; }
  engine::Color PanelColour() const { return Panel().guessPanelImg->GetColor(); }
  SeasonsProfile& Seasons() { return Database().SeasonsData; }
  std::string ItemState(size_t item) const { return board->WordsAnimator[item]->CurrentState(); }
};

}  // namespace

// b, e, a, d and a second a: the word's a flies from both a's.
TEST_F(FeroltGameManagerCheckingTest, ANewAnswerFliesIntoItsRowAndTheLastOneEndsTheLevel) {
  // The letters leave 0.05 s apart: b at 0, e at 0.05, both a's at 0.10 and d at 0.15, which gives
  // 1, 2, 4 and 5 in flight. The row is marked at 0.20.
  const auto level = Level({u"bead"}, u"a");
  board->nextLevelDelay = 1;  // the default, which the times below follow
  Play(level);
  // Gives the back manager an action to hold, so that its removal at the end of the level can be
  // seen.
  BackManager::Instance()->AddAction([] {});
  Trace(u"bead");
  // The zero point for the times below. WaitUntil waits only for what is left since this moment,
  // so the steps do not add up their errors, and frames of a millisecond fit the narrow windows
  // around each event.
  const float released = engine::Time::GameTime();
  EXPECT_EQ(TimesPlayed("sfx/word_correct"), 1u);
  EXPECT_EQ(PanelColour(), Panel().correctColor);
  EXPECT_EQ(pages.tutorialsEnded, 1) << "the player's current level is the first one";
  EXPECT_EQ(board->WordsEffect.InFlight(), 1u) << "the first letter leaves at once";
  // The word fills its row from the last cell, so b, the first letter, belongs to cell 3.
  EXPECT_EQ(CellState(0, 3), FeroltGameManager::ShakeState);
  EXPECT_EQ(ItemState(ItemWith(u'b')), FeroltGameManager::EffectState);

  WaitUntil(released, 0.06f);
  EXPECT_EQ(board->WordsEffect.InFlight(), 2u);
  WaitUntil(released, 0.11f);
  EXPECT_EQ(board->WordsEffect.InFlight(), 4u) << "one a from each item that shows it";
  EXPECT_EQ(ItemState(ItemWith(u'a')), FeroltGameManager::EffectState);
  EXPECT_EQ(ItemState(ItemWith(u'a', 1)), FeroltGameManager::EffectState);
  // The five letters use items 0 to 4; the items after them show no letter of this wheel and must
  // not play the effect.
  for (size_t hidden = 5; hidden < board->WordsTxt.size(); ++hidden)
    EXPECT_NE(ItemState(hidden), FeroltGameManager::EffectState);

  WaitUntil(released, 0.19f);
  EXPECT_FALSE(board->answersRecivied()[0]);
  WaitUntil(released, 0.21f);
  EXPECT_TRUE(board->answersRecivied()[0]) << "marked 4 x 0.05 s after the verdict";
  EXPECT_EQ(board->WordsEffect.InFlight(), 5u);

  WaitUntil(released, 1.6f);
  EXPECT_EQ(board->WordsEffect.InFlight(), 0u);
  EXPECT_EQ(board->WordsEffect.wordsEffect.size(), 5u) << "the pool grew to the most letters in flight";
  const std::u16string shown = CellText(0, 0) + CellText(0, 1) + CellText(0, 2) + CellText(0, 3);
  EXPECT_EQ(shown, u"daeb") << "the word reads from the last cell to the first";
  for (size_t c = 0; c < 4; ++c) {
    EXPECT_EQ(CellSprite(0, c), board->selectedAnswerSpr.name);
    EXPECT_EQ(CellState(0, c), FeroltGameManager::SelectState);
  }

  WaitUntil(released, 2.19f);
  EXPECT_EQ(pages.resultPages, 0);
  EXPECT_TRUE(BackManager::Instance()->HaveAction());
  WaitUntil(released, 2.215f);
  EXPECT_EQ(pages.resultPages, 1);
  EXPECT_EQ(pages.popUpsHidden, 1);
  EXPECT_FALSE(BackManager::Instance()->HaveAction());
  EXPECT_TRUE(board->endGame());
}

// bead needs five labels because its a leaves from two items. bad needs four, b, a, a and d, so
// the pool has enough and must not grow.
TEST_F(FeroltGameManagerCheckingTest, TheFlyingLettersAreReusedByLaterWords) {
  const auto level = Level({u"bead", u"bad"}, u"a");
  Play(level);
  Trace(u"bead");
  Wait(1.5f);
  ASSERT_EQ(board->WordsEffect.wordsEffect.size(), 5u);
  Trace(u"bad");
  Wait(1.5f);
  EXPECT_EQ(board->WordsEffect.wordsEffect.size(), 5u);
  EXPECT_EQ(CellText(1, 0) + CellText(1, 1) + CellText(1, 2), u"dab");
}

TEST_F(FeroltGameManagerCheckingTest, AnAnswerFoundBeforeOnlyShakesItsRow) {
  const auto level = Level({u"bead", u"bad"}, u"a");
  Play(level);
  Trace(u"bead");
  Wait(1.5f);
  // The first trace played the correct sound; without clearing, the count of zero below could not
  // hold.
  test->Backend().Sound().ClearPlays();
  // Finding bead the first time may already have raised this counter, so only a change from here
  // on counts.
  const int tutorialsEnded = pages.tutorialsEnded;
  Trace(u"bead");
  EXPECT_EQ(PanelColour(), Panel().existColor);
  EXPECT_EQ(TimesPlayed("sfx/word_repeat"), 1u);
  EXPECT_EQ(TimesPlayed("sfx/word_correct"), 0u);
  for (size_t c = 0; c < 4; ++c) EXPECT_EQ(CellState(0, c), FeroltGameManager::ShakeState);
  EXPECT_EQ(board->WordsEffect.InFlight(), 0u);
  EXPECT_EQ(pages.tutorialsEnded, tutorialsEnded);
  EXPECT_EQ(board->answersRecivied(), (std::vector<bool>{true, false}));
  EXPECT_EQ(board->answerGuessNow(), u"");
  // Longer than the 2.2 s a finished level takes to open its result, so a result started by
  // mistake would show.
  Wait(3);
  EXPECT_EQ(pages.resultPages, 0);
}

// ab is in the fixture's extra words, so its length alone makes it wrong, and neither the found
// list nor the reward may change.
TEST_F(FeroltGameManagerCheckingTest, ATwoLetterGuessIsWrongEvenInTheExtraWordList) {
  const auto level = Level({u"bead"}, u"a");
  Play(level);
  Trace(u"ab");
  EXPECT_EQ(PanelColour(), Panel().wrongColor);
  EXPECT_EQ(TimesPlayed("sfx/word_wrong"), 1u);
  EXPECT_TRUE(Seasons().extraWordsFinded.empty());
  EXPECT_EQ(Seasons().ExtraWordReward.Value(), 0);
}

TEST_F(FeroltGameManagerCheckingTest, AnAnswerThatIsAlsoAnExtraWordCountsAsTheAnswer) {
  const auto level = Level({u"bead", u"bad"}, u"a");
  Play(level);
  Trace(u"bad");
  EXPECT_EQ(PanelColour(), Panel().correctColor);
  EXPECT_EQ(TimesPlayed("sfx/word_correct"), 1u);
  // The three letters mark the row after 3 x 0.05 = 0.15 s, so 0.3 s is enough.
  Wait(0.3f);
  EXPECT_EQ(board->answersRecivied(), (std::vector<bool>{false, true}));
  EXPECT_TRUE(Seasons().extraWordsFinded.empty());
  EXPECT_EQ(Seasons().ExtraWordReward.Value(), 0);
  EXPECT_EQ(pages.extraWordEffects, 0);
}

TEST_F(FeroltGameManagerCheckingTest, ANewExtraWordCountsOnceInTheWholeGame) {
  const auto level = Level({u"bead"}, u"a");
  Play(level);
  Trace(u"bed");
  EXPECT_EQ(PanelColour(), Panel().extraWordColor);
  EXPECT_EQ(TimesPlayed("sfx/word_extra"), 1u);
  EXPECT_EQ(Seasons().extraWordsFinded, std::vector<std::u16string>{u"bed"});
  EXPECT_EQ(Seasons().ExtraWordReward.Value(), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("ExtraWordCount"), 1) << "saved as soon as it is counted";
  EXPECT_EQ(pages.extraWordEffects, 1);
  EXPECT_EQ(board->answersRecivied(), std::vector<bool>{false});

  Trace(u"bed");
  EXPECT_EQ(PanelColour(), Panel().existColor);
  EXPECT_EQ(TimesPlayed("sfx/word_repeat"), 1u);
  EXPECT_EQ(Seasons().ExtraWordReward.Value(), 1);

  // The letters d, a, b and e spell bed again, on another level. The found words belong to the
  // profile, not to the level, so the word must still be known.
  const auto later = Level({u"dab"}, u"e");
  Play(later);
  Trace(u"bed");
  EXPECT_EQ(PanelColour(), Panel().existColor) << "found in an earlier level";
  EXPECT_EQ(Seasons().ExtraWordReward.Value(), 1);
  EXPECT_EQ(Seasons().extraWordsFinded.size(), 1u);
  EXPECT_EQ(pages.extraWordEffects, 1);
}

// No wait separates the two traces, so the second word can begin while the first is still filling.
// Once both rows are marked, each fill could take itself for the last one; the result must still
// open once.
TEST_F(FeroltGameManagerCheckingTest, TwoLastAnswersFoundTogetherEndTheLevelOnce) {
  const auto level = Level({u"bad", u"dab"});
  Play(level);
  Trace(u"bad");
  Trace(u"dab");
  Wait(3);
  EXPECT_EQ(board->answersRecivied(), (std::vector<bool>{true, true}));
  EXPECT_EQ(pages.resultPages, 1);
  EXPECT_EQ(pages.popUpsHidden, 1);
}

TEST_F(FeroltGameManagerCheckingTest, ALevelLaidOutMeanwhileStopsTheLastOnesFill) {
  const auto level = Level({u"bad"});
  Play(level);
  Trace(u"bad");
  // As long as the old word, so a late letter of bad would have a cell to land in and would be
  // noticed.
  const auto next = Level({u"dab"});
  board->InitLevel(season, next);
  Wait(3);
  EXPECT_EQ(pages.resultPages, 0) << "the level that was left is not finished by its routine";
  EXPECT_EQ(board->answersRecivied(), std::vector<bool>{false});
  for (size_t c = 0; c < 3; ++c) EXPECT_EQ(CellText(0, c), u"") << "no letter of the old word lands here";
  // The new level must still be able to finish: stopping the old fill may not block the next one.
  Trace(u"dab");
  Wait(3);
  EXPECT_EQ(pages.resultPages, 1);
}

TEST_F(FeroltGameManagerCheckingTest, WithoutLinkedPagesTheEndOfALevelIsLogged) {
  board->SetPages(nullptr);
  const auto level = Level({u"bad"});
  Play(level);
  // Starts after Play, so the captured log holds only what the trace and the end of the level
  // write.
  engine::LogCapture log;
  Trace(u"bad");
  Wait(3);
  EXPECT_TRUE(board->endGame());
  EXPECT_TRUE(log.Contains("no result page is linked"));
}

TEST_F(FeroltGameManagerCheckingTest, ANewExtraWordSendsAPlusOneToTheExtraWordButton) {
  // Any transform on the board will do as the place to fly to; the test only counts the labels.
  pages.extraWordTarget = &board->deckImg->GetTransform();
  const auto level = Level({u"bead"}, u"a");
  Play(level);
  // Counts active labels that show +1. The labels are pooled and stay in the list after landing,
  // so the text alone would not tell a flying one from one that has landed.
  const auto flyingPlusOne = [&] {
    size_t count = 0;
    for (const engine::TextLabel* label : board->WordsEffect.wordsEffect)
      count += label->GameObject().Parent()->ActiveSelf() && label->Text() == u"+1";
    return count;
  };
  Trace(u"bed");
  EXPECT_EQ(flyingPlusOne(), 1u);
  Wait(3);
  EXPECT_EQ(board->WordsEffect.InFlight(), 0u) << "it lands and leaves";
  Trace(u"bed");
  EXPECT_EQ(flyingPlusOne(), 0u) << "a word found before counts nothing, so nothing flies";
}

// Only the word that finishes the level bursts sparkles over the grid: once, when its letters have
// landed, gone before the result opens, and never in the way of a press.
TEST_F(FeroltGameManagerCheckingTest, TheLastAnswerBurstsSparklesOverTheGridOnce) {
  const auto level = Level({u"bead", u"bad"}, u"a");
  Play(level);
  // Holds each burst object once, however many frames it is seen in, so the size is the number of
  // different bursts.
  std::set<const engine::SceneObject*> bursts;
  float firstSeen = -1;
  size_t inFlightWhenSeen = 0;
  // Steps frame by frame, since a burst comes and goes and a single look after the wait could miss
  // it. The first sighting also records the time and the letters then in flight.
  const auto watch = [&](float seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds / kFrame + 0.5f); ++frame) {
      Step();
      const engine::SceneObject* burst = board->WordsEffect.LevelEndEffect();
      if (!burst) continue;
      if (bursts.insert(burst).second && firstSeen < 0) {
        firstSeen = engine::Time::GameTime();
        inFlightWhenSeen = board->WordsEffect.InFlight();
      }
    }
  };
  // The order matters: the second bead counts as found before only because of the first, and bad
  // is left for the end. dea is neither an answer nor an extra word.
  const std::pair<const char16_t*, const char*> notTheEnd[] = {
      {u"dea", "a wrong word"},
      {u"bead", "an answer that leaves one to find"},
      {u"bead", "an answer found before"},
      {u"bed", "a new extra word"},
  };
  for (const auto& [word, what] : notTheEnd) {
    Trace(word);
    watch(2.5f);
    EXPECT_TRUE(bursts.empty()) << what;
  }

  Trace(u"bad");
  const float released = engine::Time::GameTime();
  watch(1.3f);
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_EQ(inFlightWhenSeen, 0u) << "it waits for the letters to land";
  EXPECT_LT(firstSeen - released, 1.2f);
  const engine::SceneObject* burst = *bursts.begin();
  EXPECT_EQ(burst->GetTransform().Position(), board->answersPanel->GetTransform().Position());
  EXPECT_GT(burst->ChildCount(), 0u);

  const size_t item = ItemWith(u'b');
  // Pressed while the burst is still up, so an effect that caught the pointer would leave the
  // guess empty.
  Press(item);
  EXPECT_EQ(board->answerGuessNow(), u"b") << "the wheel still takes the pointer under the sparkles";
  Release();

  // The limit of 200 frames turns a result that does not come into a failure instead of an endless
  // loop.
  for (int frame = 0; frame < 200 && pages.resultPages == 0; ++frame) Step();
  ASSERT_EQ(pages.resultPages, 1);
  EXPECT_EQ(board->WordsEffect.LevelEndEffect(), nullptr) << "gone before the result opens";

  Trace(u"bad");
  watch(2.5f);
  EXPECT_EQ(bursts.size(), 1u) << "the last answer traced again";
}
