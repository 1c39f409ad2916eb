#include "toolkit/PersianTextFixHelper.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Shaped forms of the Persian words for one to five, in visual order, from the Unicode tables.
const std::u16string kOne = u"\uFB8F\uFBFE";               // یک: yeh initial, keheh final
const std::u16string kTwo = u"\uFEED\uFEA9";               // دو: dal and waw isolated
const std::u16string kThree = u"\uFEEA\uFEB3";             // سه: seen initial, heh final
const std::u16string kFour = u"\uFEAD\uFE8E\uFEEC\uFB7C";  // چهار: tcheh, heh medial, alef final, reh
const std::u16string kFive = u"\uFE9E\uFEE8\uFB58";        // پنج: peh initial, noon medial, jeem final

TEST(PersianTextFixHelperTest, EmptyStringStaysEmpty) { EXPECT_EQ(PersianTextFixHelper::GetStringFixed(u"", 20), u""); }

TEST(PersianTextFixHelperTest, OneWordIsShapedAndFollowedByASpace) {
  // seen initial, lam-alef final ligature, meem isolated.
  EXPECT_EQ(PersianTextFixHelper::GetStringFixed(u"\u0633\u0644\u0627\u0645", 20), u"\uFEE1\uFEFC\uFEB3 ");
}

struct YehCase {
  std::u16string input;
  std::u16string fixed;
};

TEST(PersianTextFixHelperTest, ArabicYehTakesTheFarsiYehForms) {
  const YehCase cases[] = {
      {u"\u0639\u0644\u064A", u"\uFBFD\uFEE0\uFECB "},  // علي: ain initial, lam medial, farsi yeh final
      {u"\u0628\u064A\u062A", u"\uFE96\uFBFF\uFE91 "},  // بيت: beh initial, farsi yeh medial, teh final
      {u"\u064A", u"\uFBFC "},                          // a lone yeh: farsi yeh isolated
  };
  for (const auto& c : cases) EXPECT_EQ(PersianTextFixHelper::GetStringFixed(c.input, 20), c.fixed);
}

TEST(PersianTextFixHelperTest, FiveWordsTwoToARowPutTheFirstWordsReadOnTheFirstRow) {
  const std::u16string text = u"\u06CC\u06A9 \u062F\u0648 \u0633\u0647 \u0686\u0647\u0627\u0631 \u067E\u0646\u062C";
  EXPECT_EQ(PersianTextFixHelper::GetStringFixed(text, 2),
            kTwo + u" " + kOne + u" \n" + kFour + u" " + kThree + u" \n" + kFive + u" ");
}

TEST(PersianTextFixHelperTest, ZeroOrTooManyWordsPerRowGiveOneRow) {
  const std::u16string text = u"\u06CC\u06A9 \u062F\u0648 \u0633\u0647";
  const std::u16string oneRow = kThree + u" " + kTwo + u" " + kOne + u" ";
  EXPECT_EQ(PersianTextFixHelper::GetStringFixed(text, 0), oneRow);
  EXPECT_EQ(PersianTextFixHelper::GetStringFixed(text, -3), oneRow);
  EXPECT_EQ(PersianTextFixHelper::GetStringFixed(text, 100000), oneRow);
}

TEST(PersianTextFixHelperTest, TwoSpacesMakeAnEmptyWordThatCountsTowardTheRow) {
  const std::u16string text = u"\u06CC\u06A9  \u062F\u0648";
  EXPECT_EQ(PersianTextFixHelper::GetStringFixed(text, 100000), kTwo + u"  " + kOne + u" ");
  EXPECT_EQ(PersianTextFixHelper::GetStringFixed(text, 2), u" " + kOne + u" \n" + kTwo + u" ");
}

TEST(PersianTextFixHelperTest, InputLineBreaksSeparateWordsLikeSpaces) {
  // Each input line is shaped on its own, so the lines' words follow each other in input order.
  EXPECT_EQ(PersianTextFixHelper::GetStringFixed(u"\u06CC\u06A9\n\u062F\u0648", 100000), kOne + u" " + kTwo + u" ");
}

TEST(PersianTextFixHelperTest, ALineIsShapedOnOneRowWithoutTheSpacesAfterItsLastWord) {
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"", u""},
      {u"\u06CC\u06A9", kOne},
      {u"\u06CC\u06A9 \u062F\u0648", kTwo + u" " + kOne},
      {u"\u06CC\u06A9 \u062F\u0648 \u0633\u0647 \u0686\u0647\u0627\u0631 \u067E\u0646\u062C",
       kFive + u" " + kFour + u" " + kThree + u" " + kTwo + u" " + kOne},
  };
  for (const auto& [text, line] : cases) EXPECT_EQ(PersianTextFixHelper::GetLineFixed(text), line);
}

TEST(PersianTextFixHelperTest, ToolkitNamespaceServesTheSameHelper) {
  EXPECT_EQ(ZintarEngine::PersianTextFixHelper::GetStringFixed(u"\u06CC", 1), u"\uFBFC ");
}

}  // namespace
