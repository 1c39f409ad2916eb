#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Turns Persian text into what a left-to-right label must be given: joined letter forms, visual
// order, and rows of a fixed number of words with the first words read on the first row.
class PersianTextFixHelper {
 public:
  // Every word (also the empty word between two adjacent whitespace characters) is followed by one
  // space; rows are separated by '\n'. A wordsNumInRow of 0 or less gives a single row.
  static std::u16string GetStringFixed(std::u16string_view str, int32_t wordsNumInRow);
  // The same on one row, without the spaces after its last word: a line to stand beside others.
  static std::u16string GetLineFixed(std::u16string_view str);
};

namespace ZintarEngine {
// The toolkit reaches the same helper under its own namespace.
using PersianTextFixHelper = ::PersianTextFixHelper;
}  // namespace ZintarEngine
