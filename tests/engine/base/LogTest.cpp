/*
 * Checks that Log::Plain makes outside text harmless to the layout of a log line while readable
 * text passes unchanged.
 */
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

TEST(LogPlain, OutsideTextCannotStartALineOrTurnOneAround) {
  const struct {
    const char* what;
    std::string text;
    std::string plain;
  } cases[] = {
      {"a line break that forges a line", "ok\ntavro: error: the store is damaged",
       "ok\\x0atavro: error: the store is damaged"},
      {"a carriage return and a terminal escape", "a\rb\x1b[31m", "a\\x0db\\x1b[31m"},
      {"a right-to-left override", "x\u202Eabc", "x\\u{202e}abc"},
      {"an isolate and its end", "\u2067a\u2069", "\\u{2067}a\\u{2069}"},
      {"a line separator", "a\u2028b", "a\\u{2028}b"},
      {"a C1 control", "a\u0085b", "a\\u{0085}b"},
      {"bytes that are not UTF-8", "a\xff\xc3", "a\\xff\\xc3"},
      {"an encoded surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
      {"Persian with a zero-width non-joiner", "می‌آید", "می‌آید"},
      {"plain text", "season 12", "season 12"},
  };
  for (const auto& c : cases) EXPECT_EQ(Log::Plain(c.text), c.plain) << c.what;
}
