#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace TavroWordGame {

// The game's own one-byte code for the letters of its extra words: the characters the content
// uses, in ascending order, each coded by its place. A character outside the code has no byte,
// so a guess that holds one can be no word of the content; nothing is ever folded onto a look-alike
// (ي is not ی, ك is not ک).
class LetterCode {
 public:
  static constexpr std::size_t MaxLetters = 256;

  LetterCode() = default;
  // letters: ascending and distinct, at most MaxLetters; anything else gives nullopt.
  static std::optional<LetterCode> FromLetters(std::span<const char16_t> letters);
  // The code of these words: every character they use, once.
  static std::optional<LetterCode> Covering(std::span<const std::u16string_view> words);

  std::optional<uint8_t> ByteOf(char16_t letter) const {
    if ((letter >> 8) == block_) {
      const int16_t byte = inBlock_[letter & 0xFF];
      if (byte < 0) return std::nullopt;
      return static_cast<uint8_t>(byte);
    }
    return Search(letter);
  }
  char16_t LetterOf(uint8_t byte) const { return letters_[byte]; }
  std::size_t Size() const { return size_; }
  std::span<const char16_t> Letters() const { return {letters_.data(), size_}; }

 private:
  // Fills the table of the block of 256 characters that holds most of the letters (for Persian,
  // the Arabic block): coding a word then takes no search.
  void IndexBlock();
  std::optional<uint8_t> Search(char16_t letter) const;

  std::array<char16_t, MaxLetters> letters_{};
  std::size_t size_ = 0;
  unsigned block_ = 0x100;              // the high byte of the indexed block; none before IndexBlock
  std::array<int16_t, 256> inBlock_{};  // the byte of each character of that block, -1 for none
};

}  // namespace TavroWordGame
