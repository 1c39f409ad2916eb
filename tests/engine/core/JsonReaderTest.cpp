#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/JsonReader.h"

using namespace engine;

namespace {
// Equal values of the same kinds all the way down: 5 read as unsigned is not 5 read as signed.
bool SameTree(const nlohmann::json& a, const nlohmann::json& b) {
  if (a.type() != b.type() || a != b) return false;
  if (a.is_object()) {
    for (auto it = a.begin(); it != a.end(); ++it)
      if (!SameTree(it.value(), b.at(it.key()))) return false;
  } else if (a.is_array()) {
    for (size_t i = 0; i < a.size(); ++i)
      if (!SameTree(a[i], b[i])) return false;
  }
  return true;
}
}  // namespace

TEST(JsonReader, GivesTheTreeAndTheFailuresOfNlohmannsParser) {
  const std::string inputs[] = {
      // Taken by the reader itself.
      R"({"name": "Play", "active": false, "z": null, "anchorMin": [0, 1], "pivot": [0.5, -0.25]})",
      " \t\r\n[1, -2, 0, -0, 18446744073, 999999999999999999, -999999999999999999]\n",
      R"([1.0, 2e3, -1.5E-2, 1e+2, 0.1, 123456789.123456789])",
      R"({"text": "سلام گل", "path": "a\/b", "escaped": "\"\\\b\f\n\r\t", "empty": "", "emoji": "😀"})",
      R"({"children": [{"components": [], "children": [[], {}]}]})",
      "true",
      "\"plain\"",
      // Left to nlohmann, which takes them.
      R"({"text": "\u0633\u0644\u0627\u0645 \ud83d\ude00"})",
      R"({"a": 1, "a": 2})",                                                // the last of equal keys
      "[1234567890123456789, -1234567890123456789, 98765432109876543210]",  // beyond 18 digits
      "\xEF\xBB\xBF{\"bom\": true}",
      std::string(300, '[') + std::string(300, ']'),  // deeper than the reader recurses
      // Not JSON: both fail.
      "",
      "   ",
      "{",
      "[1, 2,]",
      R"({"a": 1,})",
      R"({"a" 1})",
      R"({a: 1})",
      "[01]",
      "[1.]",
      "[.5]",
      "[1e]",
      "[-]",
      "[+1]",
      "[1e999]",
      "[tru]",
      "[nul]",
      "{} {}",
      "[1] x",
      "\"tab\there\"",
      "\"unterminated",
      "\"bad escape \\x\"",
      "\"\\u12\"",
      "\"\xC3\"",              // UTF-8 cut short
      "\"a\x80z\"",            // a stray continuation byte
      "\"\xC0\xAF\"",          // an overlong form
      "\"\xE0\x80\xAF\"",      // an overlong form of three bytes
      "\"\xED\xA0\x80\"",      // a surrogate written as UTF-8
      "\"\xF4\x90\x80\x80\"",  // past U+10FFFF
      "\"\xF5\x80\x80\x80\"",
      std::string("[1, \0 2]", 8),
  };
  for (const std::string& text : inputs) {
    const nlohmann::json ours = JsonReader::Parse(text);
    const nlohmann::json theirs = nlohmann::json::parse(text, nullptr, false);
    ASSERT_EQ(ours.is_discarded(), theirs.is_discarded()) << text;
    if (!theirs.is_discarded()) {
      EXPECT_TRUE(SameTree(ours, theirs)) << text << "\n" << ours.dump();
    }
  }
}
