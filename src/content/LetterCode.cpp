#include "content/LetterCode.h"

#include <algorithm>
#include <bitset>

namespace TavroWordGame {

std::optional<LetterCode> LetterCode::FromLetters(std::span<const char16_t> letters) {
  if (letters.size() > MaxLetters) return std::nullopt;
  if (std::adjacent_find(letters.begin(), letters.end(), std::greater_equal<>()) != letters.end()) return std::nullopt;
  LetterCode code;
  std::copy(letters.begin(), letters.end(), code.letters_.begin());
  code.size_ = letters.size();
  return code;
}

std::optional<LetterCode> LetterCode::Covering(std::span<const std::u16string_view> words) {
  std::bitset<0x10000> used;
  for (std::u16string_view word : words) {
    for (char16_t letter : word) used.set(letter);
  }
  if (used.count() > MaxLetters) return std::nullopt;
  LetterCode code;
  for (std::size_t letter = 0; letter < used.size(); ++letter) {
    if (used.test(letter)) code.letters_[code.size_++] = static_cast<char16_t>(letter);
  }
  return code;
}

std::optional<uint8_t> LetterCode::ByteOf(char16_t letter) const {
  const auto end = letters_.begin() + static_cast<std::ptrdiff_t>(size_);
  const auto at = std::lower_bound(letters_.begin(), end, letter);
  if (at == end || *at != letter) return std::nullopt;
  return static_cast<uint8_t>(at - letters_.begin());
}

}  // namespace TavroWordGame
