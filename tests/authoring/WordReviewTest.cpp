/*
 * Tests how a word review is read from tab-separated text and queried. Parse turns text into
 * entries or into an error that names the file, the line and the cause; Load does so from a path.
 * The good sample covers lookups and verdicts, the table of bad samples covers one refusal each,
 * and the remaining tests cover the reasons' names and which reasons leave a word countable.
 */
#include "authoring/WordReview.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace TavroWordGame {
namespace {

using Reason = WordReview::Reason;

// Seven lines give five entries. The second word's line ends in \r\n, so the carriage return must
// not be taken for a reason.
constexpr const char* kReview =
    "# comment lines and blank lines are skipped\n"
    "\n"
    "آب\taccepted\t\n"
    "بیا\taccepted\t\r\n"
    "تهران\trefused\tproper noun\n"
    "مسوول\trefused\tmisspelled\n"
    "همسرتان\trefused\tinflected form\n";

TEST(WordReview, ReadsVerdictsAndReasons) {
  const auto review = WordReview::Parse(kReview, "review.tsv");
  ASSERT_TRUE(review.Ok()) << review.Error().Describe();
  EXPECT_EQ(review.Value().Entries().size(), 5u);
  EXPECT_TRUE(review.Value().IsAccepted(u"بیا"));
  EXPECT_FALSE(review.Value().IsAccepted(u"تهران"));
  EXPECT_FALSE(review.Value().IsAccepted(u"باشه")) << "a word without a verdict is not accepted";
  ASSERT_NE(review.Value().Find(u"مسوول"), nullptr);
  EXPECT_EQ(review.Value().Find(u"مسوول")->reason, Reason::Misspelled);
  // This is the first letter of a listed word: Find matches whole words, not prefixes.
  EXPECT_EQ(review.Value().Find(u"آ"), nullptr);
  EXPECT_EQ(review.Value().AcceptedWords(), (std::vector<std::u16string>{u"آب", u"بیا"}));
}

TEST(WordReview, WordsPeopleStillWriteCountAsExtraWords) {
  for (Reason reason : {Reason::None, Reason::ArchaicOrFormal, Reason::TechnicalOrForeign, Reason::InflectedForm,
                        Reason::ColloquialWord}) {
    EXPECT_TRUE(WordReview::StillAWord(reason)) << WordReview::ReasonName(reason);
  }
  for (Reason reason :
       {Reason::ProperNoun, Reason::ColloquialSpelling, Reason::Unpleasant, Reason::Misspelled, Reason::NotAWord}) {
    EXPECT_FALSE(WordReview::StillAWord(reason)) << WordReview::ReasonName(reason);
  }
}

TEST(WordReview, EveryReasonNameReadsBack) {
  // Starts at 1, leaving out index 0; the empty name is checked below and must give no reason. The
  // cast relies on the table following the order of the enumerators.
  for (std::size_t i = 1; i < WordReview::ReasonNames.size(); ++i) {
    const auto reason = static_cast<Reason>(i);
    EXPECT_EQ(WordReview::ReasonFromName(WordReview::ReasonName(reason)), reason);
  }
  EXPECT_EQ(WordReview::ReasonFromName(""), std::nullopt);
  EXPECT_EQ(WordReview::ReasonFromName("rare"), std::nullopt);
}

// The message is a fragment to be found in the error's text, while entry must match exactly.
struct BadReview {
  const char* name;
  const char* text;
  const char* entry;
  const char* message;
};

class BadReviews : public testing::TestWithParam<BadReview> {};

TEST_P(BadReviews, AreRefusedWithTheLine) {
  const auto review = WordReview::Parse(GetParam().text, "review.tsv");
  ASSERT_FALSE(review.Ok());
  EXPECT_EQ(review.Error().file, "review.tsv");
  EXPECT_EQ(review.Error().entry, GetParam().entry);
  EXPECT_NE(review.Error().message.find(GetParam().message), std::string::npos) << review.Error().message;
}

// Lines count from 1, and a fault between two lines is reported at the second. A repeated word
// must be called twice judged, not unsorted. A refusal with an empty reason gets the same message
// as one with an unknown reason.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadReviews,
    testing::Values(BadReview{"MissingReasonField", "آب\taccepted\n", "line 1", "separated by tabs"},
                    BadReview{"UnknownVerdict", "آب\tmaybe\t\n", "line 1", "accepted or refused"},
                    BadReview{"UnknownReason", "آب\trefused\trare\n", "line 1", "unknown reason"},
                    BadReview{"RefusedWithoutReason", "آب\trefused\t\n", "line 1", "unknown reason"},
                    BadReview{"AcceptedWithReason", "آب\taccepted\tproper noun\n", "line 1", "has no reason"},
                    BadReview{"EmptyWord", "\taccepted\t\n", "line 1", "empty"},
                    BadReview{"JudgedTwice", "آب\taccepted\t\nآب\trefused\tnot a word\n", "line 2", "twice"},
                    BadReview{"NotSorted", "بیا\taccepted\t\nآب\taccepted\t\n", "line 2", "not sorted"}),
    [](const testing::TestParamInfo<BadReview>& param) { return std::string(param.param.name); });

TEST(WordReview, AMissingFileIsAnError) {
  const auto review = WordReview::Load("/nonexistent/review.tsv");
  ASSERT_FALSE(review.Ok());
  EXPECT_EQ(review.Error().message, "cannot be read");
}

TEST(WordReview, TheShippedReviewReads) {
  const auto review = WordReview::Load(TAVRO_WORD_REVIEW);
  ASSERT_TRUE(review.Ok()) << review.Error().Describe();
  // A lower bound, so the list can change without an edit here.
  EXPECT_GT(review.Value().AcceptedWords().size(), 5000u);
}

}  // namespace
}  // namespace TavroWordGame
