/*
 * Builds the letter table in ascending order, either from a given list or from the words
 * themselves, then indexes its busiest block. Letters outside that block are found by binary
 * search, which relies on the ascending order.
 */
#include "content/LetterCode.h"

#include <algorithm>
#include <bit>
#include <functional>

namespace TavroWordGame {

std::optional<LetterCode> LetterCode::FromLetters(std::span<const char16_t> letters) {
  if (letters.size() > MaxLetters) return std::nullopt;
  // Finds a neighbour pair whose left letter is not below the right one, which catches both wrong
  // order and repeats.
  if (std::adjacent_find(letters.begin(), letters.end(), std::greater_equal<>()) != letters.end()) return std::nullopt;
  LetterCode code;
  std::copy(letters.begin(), letters.end(), code.letters_.begin());
  code.size_ = letters.size();
  code.IndexBlock();
  return code;
}

std::optional<LetterCode> LetterCode::Covering(std::span<const std::u16string_view> words) {
  // One bit per UTF-16 code unit: 0x0645 is 1605, so it sets bit 5 of chunk 25.
  std::array<uint64_t, 0x10000 / 64> used{};
  for (std::u16string_view word : words) {
    for (char16_t letter : word) used[letter / 64] |= uint64_t{1} << (letter % 64);
  }
  LetterCode code;
  for (std::size_t chunk = 0; chunk < used.size(); ++chunk) {
    // Clearing the lowest set bit each time visits the letters in ascending order. A 257th
    // distinct letter gives nullopt.
    for (uint64_t bits = used[chunk]; bits != 0; bits &= bits - 1) {
      if (code.size_ == MaxLetters) return std::nullopt;
      code.letters_[code.size_++] =
          static_cast<char16_t>(chunk * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
    }
  }
  code.IndexBlock();
  return code;
}

void LetterCode::IndexBlock() {
  std::array<std::size_t, 256> perBlock{};
  for (std::size_t i = 0; i < size_; ++i) ++perBlock[letters_[i] >> 8];
  block_ = static_cast<unsigned>(std::max_element(perBlock.begin(), perBlock.end()) - perBlock.begin());
  inBlock_.fill(-1);
  for (std::size_t i = 0; i < size_; ++i) {
    if ((letters_[i] >> 8) == block_) inBlock_[letters_[i] & 0xFF] = static_cast<int16_t>(i);
  }
}

std::optional<uint8_t> LetterCode::Search(char16_t letter) const {
  const auto end = letters_.begin() + static_cast<std::ptrdiff_t>(size_);
  const auto at = std::lower_bound(letters_.begin(), end, letter);
  if (at == end || *at != letter) return std::nullopt;
  return static_cast<uint8_t>(at - letters_.begin());
}

}  // namespace TavroWordGame
