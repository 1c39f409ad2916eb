#include "DisplayText.h"

#include <fribidi.h>

#include <vector>

namespace ContentBuilder {
namespace {

constexpr char16_t kZeroWidthNonJoiner = u'\u200C';
// What the ligature step leaves where the second letter of a pair went into the ligature (the
// alef of لا): an invisible character that a label would draw as a stray box or gap.
constexpr char16_t kLigatureFill = u'\uFEFF';

std::vector<std::u16string_view> SplitWords(std::u16string_view text) {
  std::vector<std::u16string_view> words;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(u' ', start);
    if (end == std::u16string_view::npos) end = text.size();
    if (end > start) words.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

// One row, shaped and reordered as a right-to-left paragraph. Persian text stays in the basic
// plane, so a UTF-16 unit is a code point.
std::u16string ShapeRow(std::u16string_view row) {
  std::vector<FriBidiChar> logical(row.begin(), row.end());
  std::vector<FriBidiChar> visual(logical.size());
  FriBidiParType direction = FRIBIDI_PAR_RTL;
  if (fribidi_log2vis(logical.data(), static_cast<FriBidiStrIndex>(logical.size()), &direction, visual.data(), nullptr,
                      nullptr, nullptr) == 0) {
    return std::u16string(row);
  }
  std::u16string shaped;
  for (FriBidiChar c : visual) {
    // The joining a ZWNJ controls is already fixed in the display forms; labels need not draw it.
    if (c != kZeroWidthNonJoiner && c != kLigatureFill) shaped.push_back(static_cast<char16_t>(c));
  }
  return shaped;
}

}  // namespace

std::u16string DisplayText::Shape(std::u16string_view logical, int wordsPerRow) {
  std::u16string result;
  std::size_t lineStart = 0;
  while (lineStart <= logical.size()) {
    std::size_t lineEnd = logical.find(u'\n', lineStart);
    if (lineEnd == std::u16string_view::npos) lineEnd = logical.size();
    const std::vector<std::u16string_view> words = SplitWords(logical.substr(lineStart, lineEnd - lineStart));
    const std::size_t perRow = wordsPerRow > 0 ? static_cast<std::size_t>(wordsPerRow) : words.size();
    for (std::size_t first = 0; first < words.size(); first += perRow) {
      std::u16string row;
      for (std::size_t i = first; i < words.size() && i < first + perRow; ++i) {
        if (!row.empty()) row.push_back(u' ');
        row.append(words[i]);
      }
      if (!result.empty()) result.push_back(u'\n');
      result += ShapeRow(row);
    }
    lineStart = lineEnd + 1;
  }
  return result;
}

}  // namespace ContentBuilder
