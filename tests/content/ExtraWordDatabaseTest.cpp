/*
 * Checks word lookup in ExtraWordDatabase: which items count as extra words, how packs are kept
 * and counted, and what happens after a move, a replacement or too many different characters.
 * Lookup is exact, with no trimming and no folding of similar letters. The packs stay readable
 * even when the lookup cannot be built from them.
 */
#include "content/ExtraWordDatabase.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"

namespace {

// Six entries but five distinct words, because کتاب is in the first two packs.
std::vector<ExtraWordDatabase::PackWordClass> ThreePacks() {
  return {
      {{u"کتاب", u"دریا"}},
      {{u"باران", u"کتاب"}},
      {{u"یکی", u"کوهستان"}},
  };
}

struct LookupCase {
  const char* name;
  std::u16string item;
  bool found;
};

class ExtraWordLookup : public testing::TestWithParam<LookupCase> {};

TEST_P(ExtraWordLookup, AnswersExactlyUnitByUnit) {
  const ExtraWordDatabase database(ThreePacks());
  EXPECT_EQ(database.IsExtraWord(GetParam().item), GetParam().found);
}

// The two Arabic cases spell یکی and کوهستان with a look-alike yeh or kaf and must not match. کوه
// is only the start of a stored word, and کوهستانی has eight letters where the longest word has
// seven.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExtraWordLookup,
    testing::Values(LookupCase{"WordOfFirstPack", u"دریا", true}, LookupCase{"WordOfMiddlePack", u"باران", true},
                    LookupCase{"WordOfLastPack", u"کوهستان", true},
                    LookupCase{"ArabicYehForFarsiYeh", u"\u064A\u06A9\u064A", false},
                    LookupCase{"ArabicKafForKeheh", u"\u0643\u0648\u0647\u0633\u062A\u0627\u0646", false},
                    LookupCase{"TrailingSpace", u"کوهستان ", false}, LookupCase{"LeadingSpace", u" دریا", false},
                    LookupCase{"Prefix", u"کوه", false}, LookupCase{"WordPlusALetter", u"دریاه", false},
                    LookupCase{"CharacterOutsideTheCode", u"دریa", false},
                    LookupCase{"LongerThanAnyWord", u"کوهستانی", false}, LookupCase{"Empty", u"", false}),
    [](const testing::TestParamInfo<LookupCase>& testCase) { return std::string(testCase.param.name); });

TEST(ExtraWordDatabase, EmptyDatabaseFindsNothing) {
  const ExtraWordDatabase database;
  EXPECT_FALSE(database.IsExtraWord(u"کتاب"));
  EXPECT_FALSE(database.IsExtraWord(u""));
  EXPECT_EQ(database.WordCount(), 0u);
}

TEST(ExtraWordDatabase, KeepsPacksAndCountsDistinctWords) {
  const ExtraWordDatabase database(ThreePacks());
  ASSERT_EQ(database.PackWords().size(), 3u);
  EXPECT_EQ(database.PackWords()[2].words[1], u"کوهستان");
  EXPECT_EQ(database.WordCount(), 5u) << "کتاب is in two packs";
}

// Covers the move constructor and then move assignment: the lookup has to travel with the words
// and not depend on the old object.
TEST(ExtraWordDatabase, StillAnswersAfterBeingMoved) {
  ExtraWordDatabase first(ThreePacks());
  ExtraWordDatabase moved(std::move(first));
  EXPECT_TRUE(moved.IsExtraWord(u"یکی"));
  ExtraWordDatabase assigned;
  assigned = std::move(moved);
  EXPECT_TRUE(assigned.IsExtraWord(u"یکی"));
  EXPECT_FALSE(assigned.IsExtraWord(u"یک"));
}

TEST(ExtraWordDatabase, SetPackWordsReplacesTheWords) {
  ExtraWordDatabase database(ThreePacks());
  database.SetPackWords({{{u"ماه"}}});
  EXPECT_TRUE(database.IsExtraWord(u"ماه"));
  EXPECT_FALSE(database.IsExtraWord(u"دریا"));
}

// An empty item is found here only because a pack holds one; the other databases refuse it.
TEST(ExtraWordDatabase, AnEmptyEntryIsMatchedOnlyByTheEmptyItem) {
  const ExtraWordDatabase database({{{u"", u"ماه"}}});
  EXPECT_TRUE(database.IsExtraWord(u""));
  EXPECT_TRUE(database.IsExtraWord(u"ماه"));
  EXPECT_FALSE(database.IsExtraWord(u"ما"));
}

TEST(ExtraWordDatabase, WordsBeyondWhatTheCodeHoldsAreAnErrorNotACrash) {
  ExtraWordDatabase::PackWordClass pack;
  std::u16string word = u"ab";
  // 300 different second letters plus the shared a make 301 characters, above the 256 named in the
  // log.
  for (char16_t letter = u'\u4E00'; letter < u'\u4E00' + 300; ++letter) {
    word[1] = letter;
    pack.words.push_back(word);
  }
  // Has to exist before the database, because the error is logged during construction.
  engine::LogCapture log;
  const ExtraWordDatabase database({pack});
  EXPECT_TRUE(log.Contains("more than 256 different characters"));
  // Even a word that is in the pack is not found once the lookup has failed.
  EXPECT_FALSE(database.IsExtraWord(pack.words[0]));
  EXPECT_EQ(database.PackWords().size(), 1u) << "the packs stay for the checker to read";
}

}  // namespace
