#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "PersianAlphabet.h"

namespace ContentBuilder {

// How many times each alphabet letter occurs in a word: a wheel spells a word when it holds at
// least as many of every letter, each letter item being used once per traced word.
class LetterCounts {
 public:
  LetterCounts() = default;
  explicit LetterCounts(std::u16string_view word) {
    for (char16_t c : word) ++counts[static_cast<std::size_t>(PersianAlphabet::IndexOf(c))];
  }

  bool Spells(const LetterCounts& word) const {
    for (std::size_t i = 0; i < counts.size(); ++i) {
      if (word.counts[i] > counts[i]) return false;
    }
    return true;
  }

  // NOLINTNEXTLINE(modernize-use-nullptr): the defaulted comparison has no pointer in it
  friend auto operator<=>(const LetterCounts&, const LetterCounts&) = default;

 private:
  std::array<uint8_t, PersianAlphabet::Size> counts{};
};

}  // namespace ContentBuilder
