#include <gtest/gtest.h>

#include <string>

#include "engine/core/Utf.h"

using namespace engine;

TEST(Utf, RoundTripsAndReplacesMalformedInput) {
  EXPECT_EQ(Utf8ToUtf16("سلام"), u"سلام");
  EXPECT_EQ(Utf16ToUtf8(u"گل ی"), "گل ی");
  EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16("a\xF0\x9F\x98\x80z")), "a\xF0\x9F\x98\x80z") << "outside the 16-bit plane";
  struct Case {
    std::string bytes;
    std::u16string expected;
  };
  const Case malformed[] = {
      {"\xC3", u"\uFFFD"},                      // cut short at the end
      {"a\x80z", u"a\uFFFDz"},                  // a stray continuation byte
      {"\xC0\xAF", u"\uFFFD\uFFFD"},            // an overlong form
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // a surrogate written as UTF-8
  };
  for (const auto& c : malformed) EXPECT_EQ(Utf8ToUtf16(c.bytes), c.expected) << c.bytes.size();
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD") << "a lone surrogate";
}
