#include "DisplayText.h"

#include <fribidi.h>

#include <functional>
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

std::u16string Join(const std::vector<std::u16string_view>& words, std::size_t first, std::size_t end) {
  std::u16string row;
  for (std::size_t i = first; i < end; ++i) {
    if (!row.empty()) row.push_back(u' ');
    row.append(words[i]);
  }
  return row;
}

// Whether words[next] begins a new row after the row that began with words[first].
using StartsRow =
    std::function<bool(const std::vector<std::u16string_view>& words, std::size_t first, std::size_t next)>;

std::u16string LayOut(std::u16string_view logical, const StartsRow& startsRow) {
  std::u16string result;
  auto emit = [&result](std::u16string_view row) {
    if (!result.empty()) result.push_back(u'\n');
    result += ShapeRow(row);
  };
  std::size_t lineStart = 0;
  while (lineStart <= logical.size()) {
    std::size_t lineEnd = logical.find(u'\n', lineStart);
    if (lineEnd == std::u16string_view::npos) lineEnd = logical.size();
    const std::vector<std::u16string_view> words = SplitWords(logical.substr(lineStart, lineEnd - lineStart));
    std::size_t first = 0;
    for (std::size_t next = 1; next < words.size(); ++next) {
      if (!startsRow(words, first, next)) continue;
      emit(Join(words, first, next));
      first = next;
    }
    if (!words.empty()) emit(Join(words, first, words.size()));
    lineStart = lineEnd + 1;
  }
  return result;
}

}  // namespace

std::u16string DisplayText::Shape(std::u16string_view logical, int wordsPerRow) {
  return LayOut(logical, [wordsPerRow](const std::vector<std::u16string_view>&, std::size_t first, std::size_t next) {
    return wordsPerRow > 0 && next - first >= static_cast<std::size_t>(wordsPerRow);
  });
}

std::u16string DisplayText::ShapeToFit(std::u16string_view logical, const RowFits& fits) {
  return LayOut(logical, [&fits](const std::vector<std::u16string_view>& words, std::size_t first, std::size_t next) {
    return !fits(ShapeRow(Join(words, first, next + 1)));
  });
}

}  // namespace ContentBuilder
