/*
 * Checks that a level derives its letters from its answers anew on each call. Words() keeps each
 * distinct letter once, in order of first appearance, and WheelLetters() is that text with
 * duplicateWords put after it. The parameterised cases set both inputs and compare both results,
 * while the last test changes the answers between two reads.
 */
#include "content/LevelDataClass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TavroWordGame {
namespace {

struct WordsCase {
  const char* name;
  std::vector<std::u16string> answers;
  std::u16string duplicateWords;
  std::u16string words;
  std::u16string wheel;
};

class LevelWords : public testing::TestWithParam<WordsCase> {};

TEST_P(LevelWords, DistinctLettersInOrderOfFirstAppearanceThenDuplicates) {
  LevelDataClass level;
  level.answers = GetParam().answers;
  level.duplicateWords = GetParam().duplicateWords;
  EXPECT_EQ(level.Words(), GetParam().words);
  EXPECT_EQ(level.WheelLetters(), GetParam().wheel);
  EXPECT_EQ(level.Words(), GetParam().words) << "computed anew, unchanged by a read";
}

// For ThreeAnswersAndAnExtraA, "abc" gives a, b and c, "cab" adds nothing and "bad" adds d, so
// Words() is "abcd" and the extra a makes the wheel "abcda". With no answers the wheel is the
// duplicates alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelWords,
    testing::Values(WordsCase{"SameLettersTwice", {u"ab", u"ba"}, u"", u"ab", u"ab"},
                    WordsCase{"LetterRepeatedInOneAnswer", {u"aab"}, u"", u"ab", u"ab"},
                    WordsCase{"FirstAppearanceNotSorted", {u"dc", u"cba"}, u"", u"dcba", u"dcba"},
                    WordsCase{"DuplicatesAppendedUnchanged", {u"ab", u"ba"}, u"bb", u"ab", u"abbb"},
                    WordsCase{"ThreeAnswersAndAnExtraA", {u"abc", u"cab", u"bad"}, u"a", u"abcd", u"abcda"},
                    WordsCase{"PersianLetters", {u"آب", u"باد", u"آباد"}, u"ا", u"آباد", u"آبادا"},
                    WordsCase{"NoAnswers", {}, u"xy", u"", u"xy"}),
    [](const testing::TestParamInfo<WordsCase>& testCase) { return std::string(testCase.param.name); });

TEST(LevelWords, ChangingAnswersChangesWords) {
  LevelDataClass level;
  level.answers = {u"ab"};
  ASSERT_EQ(level.Words(), u"ab");
  level.answers.push_back(u"cd");
  EXPECT_EQ(level.Words(), u"abcd");
}

}  // namespace
}  // namespace TavroWordGame
