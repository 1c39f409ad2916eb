#include "engine/text/LetterShaper.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

struct ShapeCase {
  const char* name;
  std::u16string input;
  std::u16string visual;
};

// Expected forms come from the Unicode presentation-form tables (Arabic Presentation Forms A and B),
// written in visual order: the first unit is drawn leftmost.
const ShapeCase kCases[] = {
    // seen initial, lam-alef ligature (final, joined to seen), meem isolated after the alef.
    {"LamAlefLigatureLeavesNoPlaceholder", u"\u0633\u0644\u0627\u0645", u"\uFEE1\uFEFC\uFEB3"},
    // peh initial, noon medial, jeem medial, reh final, heh isolated.
    {"PehAndMedialForms", u"\u067E\u0646\u062C\u0631\u0647", u"\uFEE9\uFEAE\uFEA0\uFEE8\uFB58"},
    // gaf initial, tcheh final.
    {"GafAndTcheh", u"\u06AF\u0686", u"\uFB7B\uFB94"},
    // keheh initial, waw final, jeh isolated (waw does not join to its left).
    {"KehehWawJeh", u"\u06A9\u0648\u0698", u"\uFB8A\uFEEE\uFB90"},
    // beh initial, farsi yeh medial, teh final.
    {"FarsiYehMedial", u"\u0628\u06CC\u062A", u"\uFE96\uFBFF\uFE91"},
    // A lone letter takes its isolated form.
    {"IsolatedFarsiYeh", u"\u06CC", u"\uFBFC"},
    // ZWNJ breaks the join: meem initial, yeh final | sheen initial, waw final, dal isolated.
    {"ZeroWidthNonJoinerBreaksJoining", u"\u0645\u06CC\u200C\u0634\u0648\u062F",
     u"\uFEA9\uFEEE\uFEB7\u200C\uFBFD\uFEE3"},
    // Two words: word order is reversed as well as the letters.
    {"WordsReversed", u"\u0628\u0627 \u0645\u0646", u"\uFEE6\uFEE3 \uFE8E\uFE91"},
    // Digits keep their reading order inside right-to-left text.
    {"DigitsStayInReadingOrder", u"\u0633\u0637\u062D 12", u"12 \uFEA2\uFEC4\uFEB3"},
    {"Empty", u"", u""},
};

class LetterShaperCaseTest : public testing::TestWithParam<ShapeCase> {};

TEST_P(LetterShaperCaseTest, GivesPresentationFormsInVisualOrder) {
  EXPECT_EQ(LetterShaper::Shape(GetParam().input), GetParam().visual);
}

INSTANTIATE_TEST_SUITE_P(Forms, LetterShaperCaseTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ShapeCase>& param) { return param.param.name; });

TEST(LetterShaperTest, ShapesEachLineOnItsOwnAndKeepsTheBreaks) {
  // beh+alef on the first line, meem+noon on the second; an empty line stays empty.
  EXPECT_EQ(LetterShaper::Shape(u"\u0628\u0627\n\n\u0645\u0646"), u"\uFE8E\uFE91\n\n\uFEE6\uFEE3");
}

TEST(LetterShaperTest, LeavesNoFillCharacterForAnyLamAlefLigature) {
  // lam with alef, alef with madda above, hamza above and hamza below: isolated ligatures.
  const std::u16string shaped = LetterShaper::Shape(u"\u0644\u0627 \u0644\u0622 \u0644\u0623 \u0644\u0625");
  EXPECT_EQ(shaped, u"\uFEF9 \uFEF7 \uFEF5 \uFEFB");
  EXPECT_EQ(shaped.find(u'\uFEFF'), std::u16string::npos);
}

}  // namespace
}  // namespace engine
