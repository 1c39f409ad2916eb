#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "board/LetterTrace.h"
#include "engine/ui/Image.h"
#include "engine/ui/PolylineRenderer.h"
#include "support/BoardFixture.h"
#include "toolkit/PersianTextFixHelper.h"

using namespace TavroWordGame;
using engine::Vector2;

namespace {

// A wheel of a, b, c, d (answers abc, cab, bad) unless a test lays out another.
class FeroltGameManagerTracingTest : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    Play(level);
  }

  // The line's points are compared in this space, relative to the item's parent, and not in screen
  // coordinates.
  Vector2 LocalPlace(size_t item) const {
    const engine::Vector3 p = board->WordsAnimator[item]->GetTransform().LocalPosition();
    return {p.x, p.y};
  }
  // Takes a screen point into the local space of wordsPanel, where the line's last point and
  // curLocalMousePoint are expected.
  Vector2 PointerInWheel(Vector2 screen) const {
    const engine::Vector3 p = board->wordsPanel->GetTransform().InverseTransformPoint({screen.x, screen.y, 0});
    return {p.x, p.y};
  }
  std::string ItemState(size_t item) const { return board->WordsAnimator[item]->CurrentState(); }

  // The three answers share the letters a, b, c, d, and no answer repeats one, so the wheel shows
  // four items and ItemWith finds a single item for each letter.
  LevelDataClass level = Level({u"abc", u"cab", u"bad"});
};

// Each axis may differ by 0.01, since the places pass through transforms in floating point.
void ExpectNear(Vector2 actual, Vector2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f);
  EXPECT_NEAR(actual.y, expected.y, 0.01f);
}

}  // namespace

TEST_F(FeroltGameManagerTracingTest, PressingAndReleasingOneLetterSubmitsAOneLetterGuess) {
  const size_t a = ItemWith(u'a');
  Press(a);
  EXPECT_EQ(board->answerGuessNow(), u"a");
  EXPECT_TRUE(board->wordsRecieved()[a]);
  EXPECT_EQ(ItemState(a), FeroltGameManager::SelectState);
  // The panel holds the guess as GetStringFixed returns it, so the expected text has to go through
  // the same call with the same 20.
  EXPECT_EQ(board->GuessPanel.guessTxt->Text(), PersianTextFixHelper::GetStringFixed(u"a", 20));
  EXPECT_EQ(board->GuessPanel.guessPanel->CurrentState(), GuessPanelClass::ShowState);
  Release();
  EXPECT_EQ(board->answerGuessNow(), u"");
  EXPECT_EQ(TimesPlayed("sfx/word_wrong"), 1u) << "one letter is no word";
  EXPECT_EQ(board->GuessPanel.guessPanelImg->GetColor(), board->GuessPanel.wrongColor);
  EXPECT_EQ(ItemState(a), FeroltGameManager::IdleState);
}

TEST_F(FeroltGameManagerTracingTest, TheLineRunsThroughTheLettersAndItsEndFollowsThePointer) {
  const size_t a = ItemWith(u'a'), b = ItemWith(u'b');
  Press(a);
  DragTo(b);
  // Half way from b to the centre the pointer has left b without entering another letter, so the
  // guess stays ab and the line has 2 + 1 points.
  const Vector2 between = (ItemPosition(b) + WheelCentre()) * 0.5f;
  PointAt(between, true);
  const auto& points = board->line->Points();
  ASSERT_EQ(points.size(), 3u);
  ExpectNear(points[0], LocalPlace(a));
  ExpectNear(points[1], LocalPlace(b));
  ExpectNear(points[2], PointerInWheel(between));
  ExpectNear(board->curLocalMousePoint, PointerInWheel(between));
  Release();
  EXPECT_EQ(board->line->Points().size(), 1u) << "with no guess the line holds one point and draws nothing";
}

// The canvas draws a parent before its children and earlier siblings first: the objects of a tree in
// the order they are drawn.
void InDrawingOrder(const engine::SceneObject& object, std::vector<const engine::SceneObject*>& order) {
  // Adding the object before its children makes this a pre-order walk: a smaller index means drawn
  // earlier, and so underneath.
  order.push_back(&object);
  for (size_t i = 0; i < object.ChildCount(); ++i) InDrawingOrder(*object.Child(i), order);
}

// Dragged off the wheel and over the guess panel, the line's end still follows the finger, but the
// line passes under the panel and every other control of the page: only the wheel's deck lies under
// it, and the letters lie over it.
TEST_F(FeroltGameManagerTracingTest, OffTheWheelTheLineRunsUnderTheGuessPanel) {
  const size_t a = ItemWith(u'a');
  Press(a);
  const engine::SceneObject& panel = board->GuessPanel.guessPanelImg->GameObject();
  const engine::Vector3 overPanel = panel.GetTransform().Position();
  PointAt({overPanel.x, overPanel.y}, true);
  ASSERT_EQ(board->line->Points().size(), 2u);
  ExpectNear(board->line->Points().back(), PointerInWheel({overPanel.x, overPanel.y}));

  std::vector<const engine::SceneObject*> order;
  InDrawingOrder(*page, order);
  // An object outside the page's tree would get order.size() as its place and count as drawn over
  // everything.
  auto place = [&order](const engine::SceneObject& object) {
    return std::find(order.begin(), order.end(), &object) - order.begin();
  };
  const auto line = place(board->line->GameObject());
  size_t imagesOverTheFinger = 0;
  for (const engine::SceneObject* object : order) {
    const auto* image = object->GetComponent<engine::Image>();
    if (!image || !object->ActiveInHierarchy() ||
        !object->GetTransform().ContainsWorldPoint({overPanel.x, overPanel.y}))
      continue;
    // A fully transparent image covers nothing, so its place in the order does not matter.
    if (image->color.a == 0) continue;
    ++imagesOverTheFinger;
    const bool background = object->Name() == "Background";
    // Comparing the two booleans checks both directions at once: the background must come before
    // the line, and every other visible image under the finger after it.
    EXPECT_EQ(place(*object) < line, background) << object->PathName();
  }
  // Without this count the loop above would pass even if it had found no image at all.
  EXPECT_GE(imagesOverTheFinger, 2u) << "the page's background and the guess panel lie under the finger";
  EXPECT_LT(place(board->deckImg->GameObject()), line);
  for (const engine::Animator* letter : board->WordsAnimator) EXPECT_GT(place(letter->GameObject()), line);
}

TEST_F(FeroltGameManagerTracingTest, LeavingTheLastLetterAndComingBackStepsBackOneLetter) {
  const size_t a = ItemWith(u'a'), b = ItemWith(u'b'), c = ItemWith(u'c');
  Press(a);
  DragTo(b);
  DragTo(c);
  ASSERT_EQ(board->answerGuessNow(), u"abc");
  // The pointer has to leave c first: the step back happens on entering the last letter again, not
  // on resting there after adding it.
  DragOff();
  DragTo(c);
  EXPECT_EQ(board->answerGuessNow(), u"ab");
  EXPECT_FALSE(board->wordsRecieved()[c]);
  EXPECT_EQ(ItemState(c), FeroltGameManager::IdleState);
  EXPECT_EQ(board->GuessPanel.guessTxt->Text(), PersianTextFixHelper::GetStringFixed(u"ab", 20));
  EXPECT_EQ(board->GuessPanel.guessPanel->CurrentState(), GuessPanelClass::ShakeState);
  const auto& points = board->line->Points();
  ASSERT_EQ(points.size(), 3u);
  ExpectNear(points[1], LocalPlace(b));
  ExpectNear(points[2], PointerInWheel(ItemPosition(c)));  // the rubber band now starts at b
}

TEST_F(FeroltGameManagerTracingTest, ComingBackOntoALetterBeforeTheLastChangesNothing) {
  const size_t a = ItemWith(u'a'), b = ItemWith(u'b'), c = ItemWith(u'c');
  Press(a);
  DragTo(b);
  DragTo(c);
  // Here the last letter is c, so entering b is no step back, and b is already marked, so it is
  // not added a second time.
  DragTo(b);
  EXPECT_EQ(board->answerGuessNow(), u"abc");
  EXPECT_TRUE(board->wordsRecieved()[b]);
  EXPECT_TRUE(board->wordsRecieved()[c]);
  EXPECT_EQ(board->line->Points().size(), 4u);
}

TEST_F(FeroltGameManagerTracingTest, LeavingAndReenteringTheOnlyLetterChangesNothing) {
  const size_t a = ItemWith(u'a');
  Press(a);
  DragOff();
  // A guess of one letter does not step back to an empty one while the pointer is still down.
  DragTo(a);
  EXPECT_EQ(board->answerGuessNow(), u"a");
  EXPECT_TRUE(board->wordsRecieved()[a]);
}

TEST_F(FeroltGameManagerTracingTest, HoveringWithoutPressingAddsNothingAndSubmitsNothing) {
  // The second argument says whether the pointer is down; here it never is.
  for (size_t item = 0; item < 4; ++item) PointAt(ItemPosition(item), false);
  EXPECT_EQ(board->answerGuessNow(), u"");
  EXPECT_EQ(board->wordsRecieved(), std::vector<bool>(board->WordsTxt.size(), false));
  // Half a second is longer than the verdict's delay, so a sound that came late would be caught
  // too.
  Wait(0.5f);
  EXPECT_TRUE(Played().empty()) << "no letter sound, no verdict";
}

TEST_F(FeroltGameManagerTracingTest, SlidingBackAndForthOverALetterAddsItOnce) {
  const size_t a = ItemWith(u'a'), d = ItemWith(u'd');
  Press(a);
  // Read with the step-back rule above, the passes add d, take it away and add it again, so the
  // odd number of passes matters to the expected guess.
  for (int pass = 0; pass < 3; ++pass) {
    DragTo(d);
    PointAt(ItemPosition(d) + Vector2{0, 200}, true);  // off d, away from the others
  }
  EXPECT_EQ(board->answerGuessNow(), u"ad");
  EXPECT_EQ(board->line->Points().size(), 3u);
}

TEST_F(FeroltGameManagerTracingTest, EveryLetterPlaysTheToneOfTheGuessLengthSoFar) {
  Trace(u"dab");
  // The tone follows the position in the guess, not the letter: d, a, b play 01, 02, 03. Sounds
  // after these three belong to the release and are left out.
  const std::vector<std::string> letters = {Played()[0], Played()[1], Played()[2]};
  EXPECT_EQ(letters, (std::vector<std::string>{"sfx/letter_01", "sfx/letter_02", "sfx/letter_03"}));
}

TEST_F(FeroltGameManagerTracingTest, SilentEffectsAreStillPlayed) {
  // A volume of 0 is handed on to the sound backend and does not suppress the play, which keeps
  // the effect visible in the list of plays.
  Database().Profile.sfxVolume = 0;
  Press(ItemWith(u'a'));
  const auto& plays = test->Backend().Sound().Plays();
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].clip, "sfx/letter_01");
  EXPECT_EQ(plays[0].volume, 0.0f);
}

TEST_F(FeroltGameManagerTracingTest, AJudgedGuessStaysInItsColourForAMomentThenLeaves) {
  Trace(u"cba");  // not a word
  EXPECT_EQ(board->GuessPanel.guessTxt->GetColor(), board->GuessPanel.guessTxtCloseColor);
  // The show flag drops at the release, while text and colour remain until the delay has run out.
  EXPECT_FALSE(board->GuessPanel.show);
  EXPECT_EQ(board->GuessPanel.guessTxt->Text(), PersianTextFixHelper::GetStringFixed(u"cba", 20));
  Wait(0.05f);
  EXPECT_FALSE(board->GuessPanel.guessTxt->Text().empty());
  // The waits add up to 0.12 s, so the verdict must leave somewhere between 0.05 s and 0.12 s
  // after the release.
  Wait(0.07f);
  EXPECT_EQ(board->GuessPanel.guessPanel->CurrentState(), GuessPanelClass::WrongState);
  EXPECT_EQ(board->GuessPanel.guessTxt->Text(), u"");

  Trace(u"abc");  // an answer: the panel leaves with "Hide"
  EXPECT_EQ(board->GuessPanel.guessPanelImg->GetColor(), board->GuessPanel.correctColor);
  Wait(0.12f);
  EXPECT_EQ(board->GuessPanel.guessPanel->CurrentState(), GuessPanelClass::HideState);
}

TEST_F(FeroltGameManagerTracingTest, ANewGuessBeganBeforeTheVerdictLeftKeepsThePanelOpen) {
  Trace(u"cba");
  Press(ItemWith(u'd'));  // within the verdict's delay
  // By now the first guess's delayed hide would have run; it must neither close the panel nor
  // clear the new d.
  Wait(0.2f);
  EXPECT_EQ(board->GuessPanel.guessPanel->CurrentState(), GuessPanelClass::ShowState);
  EXPECT_EQ(board->GuessPanel.guessTxt->Text(), PersianTextFixHelper::GetStringFixed(u"d", 20));
}

// Two items show b. Coming back onto the first b after the second one was added steps back; the
// second b, the one added last, leaves the guess, so the marked items still spell it.
TEST_F(FeroltGameManagerTracingTest, OfTwoItemsWithTheLetterTheOneAddedLastLeaves) {
  const auto twoBs = Level({u"abb"}, u"b");  // a wheel of a, b, b
  Play(twoBs);
  // The extra argument 1 asks for the second item that shows b.
  const size_t a = ItemWith(u'a'), firstB = ItemWith(u'b'), secondB = ItemWith(u'b', 1);
  Press(a);
  DragTo(firstB);
  DragTo(secondB);
  ASSERT_EQ(board->answerGuessNow(), u"abb");
  DragOff();
  // The step back goes by the letter and not by the item: the guess ends in b, and the entered
  // item shows b, although it is not the one added last.
  DragTo(firstB);
  EXPECT_EQ(board->answerGuessNow(), u"ab");
  EXPECT_TRUE(board->wordsRecieved()[firstB]);
  EXPECT_FALSE(board->wordsRecieved()[secondB]);
  EXPECT_EQ(ItemState(secondB), FeroltGameManager::IdleState);
  ASSERT_EQ(board->line->Points().size(), 3u);
  ExpectNear(board->line->Points()[1], LocalPlace(firstB));
  DragTo(secondB);
  EXPECT_EQ(board->answerGuessNow(), u"abb") << "the second b can be added again";
}

namespace {

// The pointer's moves as a mouse reports them, each with its time, played against frames of a
// fixed length: every move that happens before a frame's end reaches that frame.
class PointerWay : public FeroltGameManagerTracingTest {
 protected:
  struct Move {
    float at;  // seconds from the press
    Vector2 point;
  };

  // From letter to letter at a steady speed, a move every 8 ms, 60 ms from one letter to the next.
  std::vector<Move> Smooth(const std::vector<size_t>& items) const {
    std::vector<Move> moves{{0, ItemPosition(items[0])}};
    for (size_t i = 1; i < items.size(); ++i) {
      const Vector2 from = ItemPosition(items[i - 1]), to = ItemPosition(items[i]);
      for (int step = 1; step <= 8; ++step)
        moves.push_back({moves.back().at + 0.0075f, from + (to - from) * (static_cast<float>(step) / 8)});
    }
    return moves;
  }
  // A jump onto each letter's centre, resting there `rest` seconds.
  std::vector<Move> Jumps(const std::vector<size_t>& items, float rest) const {
    std::vector<Move> moves;
    for (size_t i = 0; i < items.size(); ++i) moves.push_back({static_cast<float>(i) * rest, ItemPosition(items[i])});
    return moves;
  }

  // Presses at the first move, plays the rest and lifts the pointer where the last one ended,
  // `rest` seconds after it; the guess that was judged, as the guess panel shows it.
  std::u16string Run(const std::vector<Move>& moves, float frame, float rest) {
    const float end = moves.back().at + rest;
    size_t next = 0;
    for (float now = 0;; now += frame) {
      // What happens before this frame's end reaches it.
      for (; next < moves.size() && moves[next].at < now + frame; ++next)
        test->Backend().SetPointer(moves[next].point, true);
      const bool lift = next == moves.size() && end < now + frame;
      if (lift) test->Backend().LiftPointer();
      test->StepTime(frame);
      if (lift) break;
    }
    EXPECT_TRUE(board->answerGuessNow().empty()) << "the guess was judged";
    return board->GuessPanel.guessTxt->Text();
  }
  static std::u16string Shown(std::u16string_view guess) { return PersianTextFixHelper::GetStringFixed(guess, 20); }
};

}  // namespace

// The player traces "cab" however the pointer moves and however slow the frames: smooth drags,
// jumps onto each letter with rests of 50 and 80 ms, and the lift coming within the same frame as
// the move onto the last letter.
TEST_F(PointerWay, EveryLetterPassedBetweenTwoFramesCounts) {
  const std::vector<size_t> cab{ItemWith(u'c'), ItemWith(u'a'), ItemWith(u'b')};
  struct Way {
    const char* name;
    std::vector<Move> moves;
    float restAtEnd;
  };
  const Way ways[] = {
      {"a smooth drag", Smooth(cab), 0.05f},
      {"jumps with rests of 50 ms", Jumps(cab, 0.05f), 0.05f},
      {"jumps with rests of 80 ms", Jumps(cab, 0.08f), 0.08f},
      {"jumps, lifted at once on the last letter", Jumps(cab, 0.06f), 0},
      {"pressed, moved across and lifted within one frame", Jumps(cab, 0.001f), 0},
  };
  for (const float frame : {0.016f, 0.05f, 0.1f}) {
    for (const Way& way : ways) {
      SCOPED_TRACE(std::string(way.name) + ", frames of " + std::to_string(frame) + " s");
      EXPECT_EQ(Run(way.moves, frame, way.restAtEnd), Shown(u"cab"));
      Wait(3);
    }
  }
}

// A straight jump across a letter takes it on the way, in the order the pointer reached it.
TEST_F(PointerWay, AJumpAcrossALetterTakesItOnTheWay) {
  const size_t a = ItemWith(u'a'), b = ItemWith(u'b'), c = ItemWith(u'c');
  // a, b and c on one line, b between the others.
  const engine::Vector3 left = board->WordsAnimator[a]->GetTransform().LocalPosition();
  board->WordsAnimator[b]->GetTransform().SetLocalPosition(left + engine::Vector3{200, 0, 0});
  board->WordsAnimator[c]->GetTransform().SetLocalPosition(left + engine::Vector3{400, 0, 0});
  for (const float frame : {0.016f, 0.05f, 0.1f}) {
    SCOPED_TRACE(frame);
    EXPECT_EQ(Run({{0, ItemPosition(a)}, {0.01f, ItemPosition(c)}}, frame, 0.05f), Shown(u"abc"));
    Wait(1);
    EXPECT_EQ(Run({{0, ItemPosition(c)}, {0.01f, ItemPosition(a)}}, frame, 0.05f), Shown(u"cba"));
    Wait(3);
  }
}

// Within one slow frame the pointer leaves the last letter and comes back onto it: the letter goes,
// as it does over several frames; coming back onto an earlier letter changes nothing.
TEST_F(PointerWay, TheStepBackHoldsWithinOneFrame) {
  const size_t a = ItemWith(u'a'), b = ItemWith(u'b'), c = ItemWith(u'c');
  const Vector2 off = WheelCentre();
  for (const float frame : {0.016f, 0.05f, 0.1f}) {
    SCOPED_TRACE(frame);
    const auto at = [&](size_t item) { return ItemPosition(item); };
    EXPECT_EQ(Run({{0, at(a)}, {0.01f, at(b)}, {0.02f, at(c)}, {0.03f, off}, {0.04f, at(c)}}, frame, 0.05f),
              Shown(u"ab"));
    Wait(1);
    EXPECT_EQ(Run({{0, at(a)}, {0.01f, at(b)}, {0.02f, at(c)}, {0.03f, off}, {0.04f, at(b)}}, frame, 0.05f),
              Shown(u"abc"));
    Wait(3);
  }
}

// The resting pointer and the moving one meet the same shape: the letter's disc, not the corners of
// its square.
TEST(LetterTrace, ASegmentEntersADiscWhereItMeetsItsEdge) {
  const LetterTrace::Circle disc{{0, 0}, 10};
  EXPECT_NEAR(*LetterTrace::Entry({-20, 0}, {20, 0}, disc), 0.25f, 1e-5f);
  EXPECT_FALSE(LetterTrace::Entry({-20, 9.5f}, {-9.5f, 9.5f}, disc)) << "the square's corner is not the disc";
  EXPECT_FALSE(LetterTrace::Entry({0, 0}, {20, 0}, disc)) << "it starts inside";
  EXPECT_FALSE(LetterTrace::Entry({-20, 11}, {20, 11}, disc)) << "it passes by";
  EXPECT_FALSE(LetterTrace::Entry({-30, 0}, {-15, 0}, disc)) << "it stops short";
  EXPECT_TRUE(LetterTrace::Entry({-15, 0}, {-10, 0}, disc)) << "it ends on the edge";
}
