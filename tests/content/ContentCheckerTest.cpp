/*
 * Feeds hand-built seasons and extra-word packs to ContentChecker and compares the kinds of
 * problem it returns, and the place of the first, with what one planted fault should give. A
 * season case takes a fresh copy of a game without problems, changes one thing, sometimes under a
 * tighter board limit, and expects exactly the listed kinds. A change that upset a second rule
 * would fail, so replacement levels keep an otherwise legal wheel: the distinct letters of the
 * answers, followed by duplicateWords. Extra words are tested the same way.
 */
#include "content/ContentChecker.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace TavroWordGame {
namespace {

using Kind = ContentProblemKind;

// Name and reward are fixed so that a case shows only its letters. {ab, ba} alone gives a wheel of
// two letters; with duplicateWords "a" it has three.
LevelDataClass Level(std::vector<std::u16string> answers, std::u16string duplicateWords = u"") {
  LevelDataClass level;
  level.name = u"۱";
  level.rewardCoin = 10;
  level.answers = std::move(answers);
  level.duplicateWords = std::move(duplicateWords);
  return level;
}

// Two seasons that break no rule: season 0 carries the three tutorials where they run.
std::vector<SeasonGameClass> ValidSeasons() {
  // Five levels are needed because the extra-word tutorial sits on index 4. The wheels have three
  // letters except in Levels[2], which has four and is the one many cases replace.
  SeasonGameClass first;
  first.name = u"\uFEB1\uFEE0\uFEB3";  // shaped letters only
  first.Levels = {Level({u"ab", u"ba", u"abc"}), Level({u"cd", u"dc", u"cde"}), Level({u"abcd", u"bad"}),
                  Level({u"xyz", u"zy"}), Level({u"bc", u"bca"})};
  first.Levels[0].tutorialType = TutorialType::ShowAnswer;
  first.Levels[0].msgTutorial = u"\uFEAD\uFEEE\uFEA3";
  first.Levels[1].tutorialType = TutorialType::ShowHint;
  first.Levels[1].msgTutorial = u"Hint";
  first.Levels[4].tutorialType = TutorialType::ShowExtraWordReward;
  first.Levels[4].msgTutorial = u"Extra";
  SeasonGameClass second;
  second.name = u"Two";
  // aab needs two copies of a, but the answers put just one on the wheel; duplicateWords supplies
  // the second.
  second.Levels = {Level({u"aab", u"ba"}, u"a")};
  return {first, second};
}

// A set drops order and repeats: one fault may be reported several times and still match, but a
// problem of another kind does not.
std::set<Kind> Kinds(const std::vector<ContentProblem>& problems) {
  std::set<Kind> kinds;
  for (const auto& problem : problems) kinds.insert(problem.kind);
  return kinds;
}

std::string Describe(const std::vector<ContentProblem>& problems) {
  std::string text;
  for (const auto& problem : problems) text += problem.Describe() + "\n";
  return text;
}

// The broken cases rest on this test: a problem in the untouched game would show up in their kinds
// too.
TEST(ContentChecker, ValidSeasonsHaveNoProblem) {
  const auto problems = ContentChecker().CheckSeasons(ValidSeasons());
  EXPECT_TRUE(problems.empty()) << Describe(problems);
}

// where is compared with the first problem alone, so it depends on the order of reporting. Without
// limits the default BoardLimits apply. name becomes part of the test name and must be unique.
struct BrokenCase {
  const char* name;
  std::function<void(std::vector<SeasonGameClass>&)> breakIt;
  std::set<Kind> expected;
  std::string where;
  std::optional<BoardLimits> limits = std::nullopt;
};

class BrokenContent : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenContent, IsReportedWithItsKindAndPlace) {
  std::vector<SeasonGameClass> seasons = ValidSeasons();
  GetParam().breakIt(seasons);
  const ContentChecker checker(GetParam().limits.value_or(BoardLimits{}));
  const auto problems = checker.CheckSeasons(seasons);
  EXPECT_EQ(Kinds(problems), GetParam().expected) << Describe(problems);
  // front() on an empty vector is undefined, so the test has to stop here when nothing was
  // reported.
  ASSERT_FALSE(problems.empty());
  EXPECT_EQ(problems.front().where, GetParam().where) << Describe(problems);
}

BoardLimits Limits(std::function<void(BoardLimits&)> change) {
  BoardLimits limits;
  change(limits);
  return limits;
}

using Seasons = std::vector<SeasonGameClass>;

// NoAnswers passes abc as duplicateWords to keep a wheel of three letters. EmptyAnswer appends to
// a level with two answers, hence index 2. A tutorial without its message counts as misplaced. The
// logical-order cases use plain letters where the valid names have shaped ones.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenContent,
    testing::Values(
        BrokenCase{"NoSeasons", [](Seasons& s) { s.clear(); }, {Kind::NoSeasons}, "Seasons"},
        BrokenCase{
            "SeasonWithoutLevels", [](Seasons& s) { s[1].Levels.clear(); }, {Kind::SeasonWithoutLevels}, "Seasons[1]"},
        BrokenCase{"NoAnswers",
                   [](Seasons& s) { s[0].Levels[2] = Level({}, u"abc"); },
                   {Kind::NoAnswers},
                   "Seasons[0].Levels[2]"},
        BrokenCase{"RepeatedAnswer",
                   [](Seasons& s) {
                     // The extra a brings the wheel to three letters, leaving the second ab, at
                     // index 2, as the only fault.
                     s[0].Levels[2] = Level({u"ab", u"ba", u"ab"}, u"a");
                   },
                   {Kind::RepeatedAnswer},
                   "Seasons[0].Levels[2].answers[2]"},
        BrokenCase{"EmptyAnswer",
                   [](Seasons& s) { s[0].Levels[2].answers.push_back(u""); },
                   {Kind::AnswerLength},
                   "Seasons[0].Levels[2].answers[2]"},
        BrokenCase{"AnswerLongerThanARow",
                   [](Seasons& s) {
                     // The other levels have answers of at most three letters, so a row of four
                     // still holds them and only abcde is too long.
                     s[0].Levels[2] = Level({u"abcde", u"ab"});
                   },
                   {Kind::AnswerLength},
                   "Seasons[0].Levels[2].answers[0]",
                   Limits([](BoardLimits& l) { l.lineOfItemsCount = 4; })},
        BrokenCase{"MoreAnswersThanSingleRows",
                   [](Seasons& s) {
                     s[0].Levels[2] = Level({u"a", u"b", u"c", u"ab", u"bc"});
                   },
                   {Kind::TooManyAnswers},
                   "Seasons[0].Levels[2]",
                   Limits([](BoardLimits& l) { l.singleLineRows = 4; })},
        BrokenCase{"MoreAnswersThanDualRows",
                   [](Seasons& s) {
                     // Eleven answers, one more than the ten that pass in
                     // FiveAnswersFitOneColumnAndTenFitTwo, on the same seven letters a to g.
                     s[0].Levels[2] = Level({u"a", u"b", u"c", u"d", u"e", u"f", u"g", u"ab", u"bc", u"cd", u"de"});
                   },
                   {Kind::TooManyAnswers},
                   "Seasons[0].Levels[2]"},
        BrokenCase{"WheelTooBig",
                   [](Seasons& s) {
                     s[0].Levels[2] = Level({u"abcdefgh", u"ab"});
                   },
                   {Kind::WheelLetterCount},
                   "Seasons[0].Levels[2]"},
        BrokenCase{"WheelTooSmall",
                   [](Seasons& s) {
                     s[0].Levels[2] = Level({u"ab", u"ba"});
                   },
                   {Kind::WheelLetterCount},
                   "Seasons[0].Levels[2]"},
        BrokenCase{"WheelCountWithoutLayout",
                   [](Seasons& s) {
                     s[0].Levels[2] = Level({u"abcd", u"ab"});
                   },
                   {Kind::WheelLetterCount},
                   "Seasons[0].Levels[2]",
                   Limits([](BoardLimits& l) {
                     // Three has to stay in the list because the wheels of the other levels have
                     // three letters; only four is missing.
                     l.wheelLayoutCounts = {3, 5};
                   })},
        BrokenCase{"LayoutBeyondLetterItems",
                   [](Seasons& s) {
                     s[0].Levels[2] = Level({u"abcdef", u"ab"});
                   },
                   {Kind::WheelLetterCount},
                   "Seasons[0].Levels[2]",
                   Limits([](BoardLimits& l) { l.wordsCount = 5; })},
        BrokenCase{"WheelWithoutALetterSoundForItsLongestGuess",
                   [](Seasons& s) {
                     // Four sounds are enough for the three-letter wheels elsewhere but not for
                     // these four letters: the rule asks for more sounds than letters.
                     s[0].Levels[2] = Level({u"abcd", u"ab"});
                   },
                   {Kind::TooFewLetterSounds},
                   "Seasons[0].Levels[2]",
                   Limits([](BoardLimits& l) { l.letterSounds = 4; })},
        BrokenCase{"MissingLetterCopy",
                   [](Seasons& s) {
                     // The wheel is a, b, c with a single a, so the second a of aab has nothing to
                     // be traced on.
                     s[0].Levels[2] = Level({u"abc", u"aab"});
                   },
                   {Kind::MissingLetterCopies},
                   "Seasons[0].Levels[2].answers[1]"},
        BrokenCase{"AnswerTracedOnlyWithTwoCopies",
                   [](Seasons& s) { s[1].Levels[0].duplicateWords = u"b"; },
                   {Kind::MissingLetterCopies},
                   "Seasons[1].Levels[0].answers[0]"},
        BrokenCase{"TutorialOnWrongLevel",
                   [](Seasons& s) {
                     // ShowHint belongs on index 1. It gets a message here so that the wrong index
                     // is the only fault.
                     s[0].Levels[2].tutorialType = TutorialType::ShowHint;
                     s[0].Levels[2].msgTutorial = u"Hint";
                   },
                   {Kind::MisplacedTutorial},
                   "Seasons[0].Levels[2]"},
        BrokenCase{"TutorialInLaterSeason",
                   [](Seasons& s) {
                     // Index 0 is right for ShowAnswer in season 0, so this case shows that the
                     // season matters as well.
                     s[1].Levels[0].tutorialType = TutorialType::ShowAnswer;
                     s[1].Levels[0].msgTutorial = u"Trace";
                   },
                   {Kind::MisplacedTutorial},
                   "Seasons[1].Levels[0]"},
        BrokenCase{"TutorialWithoutMessage",
                   [](Seasons& s) { s[0].Levels[4].msgTutorial.clear(); },
                   {Kind::MisplacedTutorial},
                   "Seasons[0].Levels[4]"},
        BrokenCase{"RepeatedAnswerSet",
                   [](Seasons& s) {
                     // The same words as Levels[0] in another order: order is ignored, and the
                     // later level is the one reported.
                     s[0].Levels[3].answers = {u"abc", u"ab", u"ba"};
                   },
                   {Kind::RepeatedAnswerSet},
                   "Seasons[0].Levels[3]"},
        BrokenCase{"NegativeLevelReward",
                   [](Seasons& s) { s[0].Levels[3].rewardCoin = -1; },
                   {Kind::NegativeReward},
                   "Seasons[0].Levels[3]"},
        BrokenCase{
            "NegativeSeasonReward", [](Seasons& s) { s[1].rewardCoin = -100; }, {Kind::NegativeReward}, "Seasons[1]"},
        BrokenCase{
            "SeasonNameInLogicalOrder", [](Seasons& s) { s[1].name = u"بهار"; }, {Kind::NotDisplayForm}, "Seasons[1]"},
        BrokenCase{"MessageInLogicalOrder",
                   [](Seasons& s) { s[0].Levels[1].msgTutorial = u"راهنما"; },
                   {Kind::NotDisplayForm},
                   "Seasons[0].Levels[1]"},
        BrokenCase{"AnswerWithArabicYeh",
                   [](Seasons& s) {
                     // U+064A is the Arabic yeh, not the Farsi yeh U+06CC. It is the third
                     // distinct character, so the wheel is not too small as well.
                     s[0].Levels[2] = Level({u"ab\u064A", u"ba"});
                   },
                   {Kind::BadCharacter},
                   "Seasons[0].Levels[2].answers[0]"},
        BrokenCase{"AnswerWithTrailingSpace",
                   [](Seasons& s) {
                     s[0].Levels[2] = Level({u"ab ", u"ba"});
                   },
                   {Kind::BadCharacter},
                   "Seasons[0].Levels[2].answers[0]"},
        BrokenCase{"AnswerInPresentationForms",
                   [](Seasons& s) {
                     // Shaped letters are right in a displayed name but refused in an answer, the
                     // reverse of the logical-order cases.
                     s[0].Levels[2] = Level({u"\uFE8F\uFE8D\uFEA9", u"\uFE8D\uFEA9"});
                   },
                   {Kind::BadCharacter},
                   "Seasons[0].Levels[2].answers[0]"},
        BrokenCase{"DuplicateLetterIsAJoiner",
                   [](Seasons& s) {
                     s[0].Levels[2] = Level({u"ab", u"ba"}, u"\u200C");
                   },
                   {Kind::BadCharacter},
                   "Seasons[0].Levels[2].duplicateWords"}),
    [](const testing::TestParamInfo<BrokenCase>& testCase) { return std::string(testCase.param.name); });

// The passing side of the row limits: five and ten answers fit by default, while eleven do not,
// and five fail once singleLineRows is four.
TEST(ContentChecker, FiveAnswersFitOneColumnAndTenFitTwo) {
  std::vector<SeasonGameClass> seasons = ValidSeasons();
  seasons[0].Levels[2] = Level({u"a", u"b", u"c", u"ab", u"bc"});
  seasons[0].Levels[3] = Level({u"a", u"b", u"c", u"d", u"e", u"f", u"g", u"ab", u"bc", u"cd"});
  const auto problems = ContentChecker().CheckSeasons(seasons);
  EXPECT_TRUE(problems.empty()) << Describe(problems);
}

struct ExtraWordCase {
  const char* name;
  std::u16string word;
  std::set<Kind> expected;
};

class ExtraWordContent : public testing::TestWithParam<ExtraWordCase> {};

// The word under test is the second of the second pack and the three others are acceptable, so a
// problem can come from it alone. Its place counts words from 1.
TEST_P(ExtraWordContent, IsCheckedForWhatAGuessCanBe) {
  ExtraWordDatabase database({{{u"کتاب", u"دریا"}}, {{u"باران", GetParam().word}}});
  const auto problems = ContentChecker().CheckExtraWords(database, {"01.txt", "02.txt"});
  EXPECT_EQ(Kinds(problems), GetParam().expected) << Describe(problems);
  if (!problems.empty()) {
    EXPECT_EQ(problems.front().where, "extra_words/02.txt word 2");
  }
}

// Two letters are too short and three are enough. The remaining words have at least three
// characters, so their length adds no second kind.
INSTANTIATE_TEST_SUITE_P(Cases, ExtraWordContent,
                         testing::Values(ExtraWordCase{"ThreeLetters", u"ماه", {}},
                                         ExtraWordCase{"TwoLetters", u"مو", {Kind::ShortExtraWord}},
                                         ExtraWordCase{"TrailingSpace", u"کوه ", {Kind::BadCharacter}},
                                         ExtraWordCase{"ArabicKaf", u"\u0643\u0648\u0647", {Kind::BadCharacter}},
                                         ExtraWordCase{"Diacritic", u"کو\u064Eه", {Kind::BadCharacter}}),
                         [](const testing::TestParamInfo<ExtraWordCase>& testCase) {
                           return std::string(testCase.param.name);
                         });

// Without file names the place uses the pack's index, which starts at 0, while the word number
// still starts at 1.
TEST(ContentChecker, ExtraWordPlacesFallBackToPackIndex) {
  ExtraWordDatabase database({{{u"کتاب"}}, {{u"مو"}}});
  const auto problems = ContentChecker().CheckExtraWords(database);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].where, "PackWords[1] word 1");
}

// Each half gets one fault, so the test fails if Check stops after the seasons.
TEST(ContentChecker, CheckCoversSeasonsAndExtraWords) {
  GameContent content;
  content.seasons = ValidSeasons();
  content.seasons[1].Levels.clear();
  content.extraWords.SetPackWords({{{u"مو"}}});
  content.packFiles = {"03-05.txt"};
  const auto problems = ContentChecker().Check(content);
  EXPECT_EQ(Kinds(problems), (std::set<Kind>{Kind::SeasonWithoutLevels, Kind::ShortExtraWord}));
}

}  // namespace
}  // namespace TavroWordGame
