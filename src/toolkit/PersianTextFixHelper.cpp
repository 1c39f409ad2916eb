/*
 * Reshapes a string into display rows in three steps: it unifies one letter, shapes the whole
 * text, then splits the shaped text into words and deals them out from the end. The last words of
 * the shaped text therefore land on the first row, and a short row can only be the last one.
 */
#include "toolkit/PersianTextFixHelper.h"

#include <algorithm>
#include <vector>

#include "engine/text/LetterShaper.h"

namespace {

constexpr char16_t kArabicYeh = u'\u064A';
constexpr char16_t kFarsiYeh = u'\u06CC';

// The whitespace class of the word split: control whitespace, NEL and every Unicode space separator.
bool IsWhitespace(char16_t c) {
  return (c >= u'\t' && c <= u'\r') || c == u' ' || c == u'\u0085' || c == u'\u00A0' || c == u'\u1680' ||
         (c >= u'\u2000' && c <= u'\u200A') || c == u'\u2028' || c == u'\u2029' || c == u'\u202F' || c == u'\u205F' ||
         c == u'\u3000';
}

// The views point into text, so the string behind it must outlive them. The result has at least
// one entry, and "a" and "b" with two spaces between them give "a", "" and "b".
std::vector<std::u16string_view> SplitAtEachWhitespace(std::u16string_view text) {
  std::vector<std::u16string_view> words;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (!IsWhitespace(text[i])) continue;
    words.push_back(text.substr(start, i - start));
    start = i + 1;
  }
  words.push_back(text.substr(start));
  return words;
}

// The row's words were collected from the last one read backwards; text order is the reverse.
std::u16string JoinInTextOrder(const std::vector<std::u16string_view>& collected) {
  std::u16string row;
  for (auto word = collected.rbegin(); word != collected.rend(); ++word) {
    row.append(*word);
    row.push_back(u' ');
  }
  return row;
}

}  // namespace

std::u16string PersianTextFixHelper::GetStringFixed(std::u16string_view str, int32_t wordsNumInRow) {
  if (str.empty()) return {};

  std::u16string text(str);
  std::replace(text.begin(), text.end(), kArabicYeh, kFarsiYeh);
  const std::u16string shaped = engine::LetterShaper::Shape(text);
  const std::vector<std::u16string_view> words = SplitAtEachWhitespace(shaped);

  std::vector<std::u16string> rows;
  std::vector<std::u16string_view> row;
  for (auto word = words.rbegin(); word != words.rend(); ++word) {
    row.push_back(*word);
    // With five words and 2 per row, the rows take words 4-5, then 2-3, then 1. The size is at
    // least 1 here, so 0 or a negative count never matches and all words stay together.
    if (static_cast<int64_t>(row.size()) == wordsNumInRow) {
      rows.push_back(JoinInTextOrder(row));
      row.clear();
    }
  }
  if (!row.empty()) rows.push_back(JoinInTextOrder(row));

  std::u16string result;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (i > 0) result.push_back(u'\n');
    result.append(rows[i]);
  }
  return result;
}

// Text of nothing but whitespace comes back empty.
std::u16string PersianTextFixHelper::GetLineFixed(std::u16string_view str) {
  std::u16string line = GetStringFixed(str, 0);
  while (!line.empty() && line.back() == u' ') line.pop_back();
  return line;
}
