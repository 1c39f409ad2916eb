/*
 * Tests the editorial rules for a whole game and the list of refused words that its wheels can
 * spell. ValidGame and Review build a small game and a word review that agree with each other, and
 * the first test expects no problem from that pair. The parameterised suite rests on this
 * baseline: a case alters a fresh game, and the checker must then report a single kind of problem,
 * first at a known place. The last test parses its own review and asks which refused words are
 * spelled, where first and by how many wheels.
 */
#include "authoring/EditorialChecker.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace TavroWordGame {
namespace {

using Kind = ContentProblemKind;

// Parse refuses an unsorted list, so a new word has to go in at its sorted place, as ca does
// between bead and cab. The second tab stays even when the reason is empty. The words ghi to pqr
// serve the case that needs six separate three-letter wheels.
constexpr const char* kReview =
    "ab\taccepted\t\n"
    "abc\taccepted\t\n"
    "abcd\taccepted\t\n"
    "abcde\taccepted\t\n"
    "ba\taccepted\t\n"
    "bad\taccepted\t\n"
    "bead\taccepted\t\n"
    "ca\trefused\tnot a word\n"
    "cab\taccepted\t\n"
    "cde\taccepted\t\n"
    "de\taccepted\t\n"
    "def\taccepted\t\n"
    "ghi\taccepted\t\n"
    "jkl\taccepted\t\n"
    "mno\taccepted\t\n"
    "pqr\taccepted\t\n";

// Sets the answers alone. The wheel follows from them: bad and abcd together need a, b, c and d,
// so that level has a four-letter wheel.
LevelDataClass Level(std::vector<std::u16string> answers) {
  LevelDataClass level;
  level.answers = std::move(answers);
  return level;
}

// Three-letter wheels in the first season, four in the second, five in the third, with more
// answers on the five-letter wheel; every accepted word a wheel spells is an answer or an extra.
GameContent ValidGame() {
  GameContent game;
  game.seasons.resize(3);
  game.seasons[0].Levels = {Level({u"ab", u"abc"}), Level({u"de", u"def"})};
  game.seasons[1].Levels = {Level({u"bad", u"abcd"})};
  game.seasons[2].Levels = {Level({u"cde", u"bead", u"abcde"})};
  // cab is here because the wheels abc, abcd and abcde spell it and no level asks for it. ba is
  // accepted and spelled too, yet is neither an answer nor an extra, and the game must still pass:
  // a missing two-letter word is no problem.
  ExtraWordDatabase::PackWordClass pack;
  pack.words = {u"abc", u"abcd", u"bad", u"bead", u"cab", u"cde"};
  game.extraWords.SetPackWords({pack});
  return game;
}

// Uses EXPECT_ because the ASSERT_ macros return without a value and so cannot stand in a function
// that returns one.
WordReview Review() {
  auto review = WordReview::Parse(kReview, "review.tsv");
  EXPECT_TRUE(review.Ok()) << review.Error().Describe();
  return std::move(review.Value());
}

std::string Describe(const std::vector<ContentProblem>& problems) {
  std::string text;
  for (const auto& problem : problems) text += problem.Describe() + "\n";
  return text;
}

TEST(EditorialChecker, AGameThatKeepsTheStandardHasNoProblem) {
  const auto problems = EditorialChecker().Check(ValidGame(), Review());
  EXPECT_TRUE(problems.empty()) << Describe(problems);
}

// One way to spoil ValidGame. The name becomes part of the test's name, so it must be unique and
// hold only letters, digits and underscores.
struct Broken {
  const char* name;
  std::function<void(GameContent&)> breakIt;
  Kind expected;
  std::string where;
};

class BrokenGame : public testing::TestWithParam<Broken> {};

TEST_P(BrokenGame, IsReportedWithItsKindAndPlace) {
  GameContent game = ValidGame();
  GetParam().breakIt(game);
  const auto problems = EditorialChecker().Check(game, Review());
  // A set, because one change may be reported at several places; what must hold is that they share
  // one kind. Only the first problem's place is compared, so the order of the reports matters.
  std::set<Kind> kinds;
  for (const auto& problem : problems) kinds.insert(problem.kind);
  EXPECT_EQ(kinds, std::set<Kind>{GetParam().expected}) << Describe(problems);
  ASSERT_FALSE(problems.empty());
  EXPECT_EQ(problems.front().where, GetParam().where) << Describe(problems);
}

// A case must break one rule only. The last one leaves the five-letter wheel a single answer
// against two on the four-letter wheel; cde and bead remain extras, so no missing word is reported
// beside the climb.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenGame,
    testing::Values(Broken{"AnswerWithoutAVerdict", [](GameContent& g) { g.seasons[2].Levels[0].answers[0] = u"edc"; },
                           Kind::UnacceptedAnswer, "Seasons[2].Levels[0].answers[0]"},
                    Broken{"RefusedAnswer", [](GameContent& g) { g.seasons[0].Levels[0].answers[0] = u"ca"; },
                           Kind::UnacceptedAnswer, "Seasons[0].Levels[0].answers[0]"},
                    Broken{"EverydayWordThatDoesNotCount",
                           [](GameContent& g) {
                             // The same pack without cab. The first wheel to spell cab is abc,
                             // hence the place Seasons[0].Levels[0].
                             ExtraWordDatabase::PackWordClass pack;
                             pack.words = {u"abc", u"abcd", u"bad", u"bead", u"cde"};
                             g.extraWords.SetPackWords({pack});
                           },
                           Kind::MissingEverydayWord, "Seasons[0].Levels[0]"},
                    Broken{"WheelRepeatedInASeason",
                           [](GameContent& g) {
                             // Two of the three answers are new, but the letters are again a to e:
                             // a wheel is repeated by its letters, and the later level is the one
                             // named.
                             g.seasons[2].Levels.push_back(Level({u"cab", u"bad", u"abcde"}));
                           },
                           Kind::RepeatedWheel, "Seasons[2].Levels[1]"},
                    Broken{"ShortPairReturnsInASeason",
                           [](GameContent& g) {
                             // ba uses the letters of ab from the level before. The wheels abd and
                             // abc differ, so only the short pair is repeated.
                             g.seasons[0].Levels[1] = Level({u"ba", u"bad"});
                           },
                           Kind::RepeatedShortPair, "Seasons[0].Levels[1]"},
                    Broken{"FirstSeasonWithAFourLetterWheel",
                           [](GameContent& g) {
                             g.seasons[0].Levels[1] = Level({u"bad", u"abcd"});
                           },
                           Kind::Climb, "Seasons[0].Levels[1]"},
                    Broken{"ThreeLettersPastTheFirstFiveLevels",
                           [](GameContent& g) {
                             // Index 5 is the sixth level, the first one past the limit. The added
                             // wheels share no letters, which keeps repeats out of the result.
                             g.seasons[0].Levels = {Level({u"ab", u"abc"}), Level({u"de", u"def"}), Level({u"ghi"}),
                                                    Level({u"jkl"}),        Level({u"mno"}),        Level({u"pqr"})};
                           },
                           Kind::Climb, "Seasons[0].Levels[5]"},
                    Broken{"AnswerAskedTenTimes",
                           [](GameContent& g) {
                             // Nine copies and the original make ten uses of cde. The copies take
                             // indexes 3 to 11, so the tenth use is in Seasons[11].
                             for (int i = 0; i < 9; ++i) g.seasons.push_back(g.seasons[2]);
                           },
                           Kind::OverusedAnswer, "Seasons[11].Levels[0].answers[0]"},
                    Broken{"ThreeLettersAfterTheFirstSeason",
                           [](GameContent& g) {
                             g.seasons[1].Levels.push_back(Level({u"de", u"def"}));
                           },
                           Kind::Climb, "Seasons[1].Levels[1]"},
                    Broken{"LaterSeasonOfMostlySmallWheels",
                           [](GameContent& g) {
                             // Now one of the season's two wheels has four letters. The share of
                             // small wheels is judged over the season, so the place names no
                             // level.
                             g.seasons[2].Levels.push_back(Level({u"bad", u"abcd"}));
                           },
                           Kind::Climb, "Seasons[2]"},
                    Broken{"BiggerWheelsWithFewerAnswers",
                           [](GameContent& g) { g.seasons[2].Levels[0] = Level({u"abcde"}); }, Kind::Climb, "Seasons"}),
    [](const testing::TestParamInfo<Broken>& param) { return std::string(param.param.name); });

// Words the review keeps from counting are listed once, with the wheels that spell them; words
// that still count (an inflected form) and words no wheel spells are not.
TEST(EditorialChecker, ListsTheRefusedWordsThatAWheelSpells) {
  auto review = WordReview::Parse(
      "ab\taccepted\t\ncba\trefused\tproper noun\ndab\trefused\tinflected form\nfed\trefused\tnot a "
      "word\nzzz\trefused\tnot a word\n",
      "review.tsv");
  ASSERT_TRUE(review.Ok()) << review.Error().Describe();
  GameContent game = ValidGame();
  // Adds the wheel abcdef, which spells both cba and fed. That makes fed count two wheels, def and
  // this one.
  game.seasons[2].Levels.push_back(Level({u"cde", u"def", u"bead"}));
  const auto refused = EditorialChecker().RefusedWordsOnWheels(game, review.Value());
  ASSERT_EQ(refused.size(), 2u);
  EXPECT_EQ(refused[0].word, u"cba");
  EXPECT_EQ(refused[0].reason, WordReview::Reason::ProperNoun);
  EXPECT_EQ(refused[0].firstLevel, "Seasons[0].Levels[0]");
  EXPECT_EQ(refused[0].wheels, 4u);  // abc, abcd, abcde and abcdef
  EXPECT_EQ(refused[1].word, u"fed");
  EXPECT_EQ(refused[1].firstLevel, "Seasons[0].Levels[1]");
  EXPECT_EQ(refused[1].wheels, 2u);
}

}  // namespace
}  // namespace TavroWordGame
