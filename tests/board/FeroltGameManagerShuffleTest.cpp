/*
 * Checks how the board's shuffle moves the shown letter items and what it leaves alone. The tests
 * play a level of the letters b, e, a, d, start the shuffle through its button or ApplyShuffle,
 * step time, and compare item places with the points of the current layout. The shuffling flag
 * blocks a second start and drops once the first item arrives, so the places are read only after a
 * further short wait.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Button.h"
#include "support/BoardFixture.h"

using namespace TavroWordGame;
using engine::Vector2;

namespace {

// b, e, a, d on a board of seven letter items.
class FeroltGameManagerShuffleTest : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    Play(level);
  }

  Vector2 Place(size_t item) const {
    const engine::Vector3 p = board->WordsAnimator[item]->GetTransform().LocalPosition();
    return {p.x, p.y};
  }
  // The range is half open: Places(0, 4) gives the four shown items, Places(4, size) the hidden
  // rest.
  std::vector<Vector2> Places(size_t from, size_t to) const {
    std::vector<Vector2> places;
    for (size_t k = from; k < to; ++k) places.push_back(Place(k));
    return places;
  }
  std::vector<std::u16string> Letters() const {
    std::vector<std::u16string> letters;
    for (const auto* label : board->WordsTxt) letters.push_back(label->Text());
    return letters;
  }
  // Steps until the running shuffle lets a new one start; false if it never does.
  bool WaitForShuffleEnd() {
    // The cap of 600 frames turns a shuffle that never ends into a failed assertion instead of a
    // hang.
    for (int frame = 0; frame < 600 && board->shuffling; ++frame) Step();
    return !board->shuffling;
  }
  // A shuffle may put an item on another's point, so both copies are sorted by x, then y, and
  // compared pair by pair with a tolerance of 0.02.
  static bool SamePlaces(std::vector<Vector2> a, std::vector<Vector2> b) {
    auto order = [](Vector2 p, Vector2 q) { return p.x != q.x ? p.x < q.x : p.y < q.y; };
    std::sort(a.begin(), a.end(), order);
    std::sort(b.begin(), b.end(), order);
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (Vector2::Distance(a[i], b[i]) > 0.02f) return false;
    return true;
  }
  const std::vector<Vector2>& LayoutPoints() const {
    return board->structureOfWords[static_cast<size_t>(board->structureOfWordsIndex)].points;
  }

  LevelDataClass level = Level({u"bead"});
};

}  // namespace

TEST_F(FeroltGameManagerShuffleTest, TheShownLettersTradePlacesAndKeepTheirLetters) {
  const auto letters = Letters();
  const auto hidden = Places(4, board->WordsTxt.size());
  board->shuffleBtn->Click();
  EXPECT_TRUE(board->shuffling);
  EXPECT_EQ(TimesPlayed("sfx/shuffle"), 1u);
  for (size_t k = 0; k < 4; ++k) EXPECT_FALSE(board->WordsAnimator[k]->Enabled()) << "the motion is the tweens'";
  Wait(0.3f);
  EXPECT_LT(Vector2::Distance(Place(0), {0, 0}), Vector2::Distance(LayoutPoints()[0], {0, 0}))
      << "on its way to the centre";
  ASSERT_TRUE(WaitForShuffleEnd());
  // The flag has dropped with the first item's arrival; the others need this moment to land.
  Wait(0.1f);
  EXPECT_TRUE(SamePlaces(Places(0, 4), LayoutPoints())) << "the four shown items stand on the layout's points";
  EXPECT_EQ(Places(4, board->WordsTxt.size()), hidden) << "hidden items never move";
  EXPECT_EQ(Letters(), letters);
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_TRUE(board->WordsAnimator[k]->Enabled());
    EXPECT_EQ(board->WordsAnimator[k]->GetTransform().LocalScale(), (engine::Vector3{1, 1, 1}));
  }
}

TEST_F(FeroltGameManagerShuffleTest, ASecondPressIsIgnoredUntilTheFirstItemArrives) {
  board->ApplyShuffle();
  board->ApplyShuffle();
  Wait(0.5f);
  board->ApplyShuffle();
  EXPECT_EQ(TimesPlayed("sfx/shuffle"), 1u);
  ASSERT_TRUE(WaitForShuffleEnd());
  board->ApplyShuffle();
  EXPECT_EQ(TimesPlayed("sfx/shuffle"), 2u);
  ASSERT_TRUE(WaitForShuffleEnd());
  Wait(0.1f);
  EXPECT_TRUE(SamePlaces(Places(0, 4), LayoutPoints()));
}

TEST_F(FeroltGameManagerShuffleTest, TheTracedLettersStayInTheGuess) {
  Press(ItemWith(u'b'));
  DragTo(ItemWith(u'e'));
  board->ApplyShuffle();
  EXPECT_EQ(board->answerGuessNow(), u"be");
  EXPECT_TRUE(board->wordsRecieved()[ItemWith(u'b')]);
}

TEST_F(FeroltGameManagerShuffleTest, ALevelLaidOutDuringAShufflePutsTheItemsOnItsPoints) {
  board->ApplyShuffle();
  Wait(0.4f);
  // Three letters of the word and the extra e again make four shown items, so indices 0 to 3 still
  // cover the wheel.
  const auto next = Level({u"dab"}, u"e");
  board->InitLevel(season, next);
  EXPECT_FALSE(board->shuffling);
  Wait(3);
  // Unlike SamePlaces this compares item by item: after a fresh layout item k belongs on point k,
  // and a leftover tween would have moved it during the 3 s.
  EXPECT_EQ(Places(0, 4), LayoutPoints());
  for (size_t k = 0; k < 4; ++k) EXPECT_TRUE(board->WordsAnimator[k]->Enabled());
}
