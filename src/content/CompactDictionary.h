#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/LetterCode.h"
#include "content/WordList.h"

namespace TavroWordGame {

// The extra-word dictionary in the form the game maps from a file and asks without building
// anything: every pack's words, one byte a letter in the content's own LetterCode, and an
// open-addressing table of 32-bit slots (word numbers) over the distinct words. The content
// tools compile it from the text lists; the object is a view over bytes its owner keeps alive.
//
// Layout, all numbers little-endian, every section starting on a multiple of four:
//   header    magic "TAVRODIC", format version, file size, letters in the code, packs, words,
//             distinct words, slots (a power of two, with an empty one), letter bytes, longest
//             word, the stamp of the text lists, a checksum of everything after the header
//   code      the code's characters, ascending, 16 bits each
//   packs     for each pack, the number of words up to its end (32 bits)
//   words     for each word, where it ends in the letters (32 bits)
//   slots     0 for an empty slot, else the top 8 bits of the word's hash above the number of
//             the word + 1 in the low 24 (32 bits)
//   letters   one byte a letter
class CompactDictionary {
 public:
  // Any change to the layout, the letter code or the hashes makes a new version.
  static constexpr uint32_t FormatVersion = 1;
  static constexpr std::size_t MaxWordLength = 255;

  // What a compiled file was made from: the name, size and bytes of each text list in load
  // order. A file whose stamp differs from the lists beside it is stale.
  class SourceStamp {
   public:
    void Add(std::string_view name, std::string_view text);
    uint64_t Value() const { return value_; }

   private:
    uint64_t value_ = 0x7461767230646963;
  };

  CompactDictionary() = default;

  // The packs' words in pack order; nullopt with the reason when they cannot be coded (more
  // characters than the code holds, a word longer than MaxWordLength).
  static std::optional<std::vector<uint8_t>> Compile(std::span<const WordList* const> packs, uint64_t sourceStamp,
                                                     std::string& error);
  // Checks the header, the checksum and every offset and number the lookups follow, so that a
  // lookup never leaves the bytes; nullopt with the reason when anything is wrong.
  static std::optional<CompactDictionary> Open(std::span<const uint8_t> bytes, std::string& error);

  // Writes the checksum of the bytes after the header into the header, as Compile does.
  static void Seal(std::span<uint8_t> bytes);

  // Exact: the word must be coded letter by letter and found as it stands.
  bool Contains(std::u16string_view word) const;
  std::size_t DistinctCount() const { return distinctCount_; }
  std::size_t PackCount() const { return packCount_; }
  WordList DecodePack(std::size_t pack) const;
  uint64_t Stamp() const { return stamp_; }

 private:
  uint32_t WordEnd(std::size_t word) const;
  uint32_t WordStart(std::size_t word) const { return word == 0 ? 0 : WordEnd(word - 1); }

  LetterCode code_;
  const uint8_t* packEnds_ = nullptr;
  const uint8_t* wordEnds_ = nullptr;
  const uint8_t* slots_ = nullptr;
  const uint8_t* letters_ = nullptr;
  std::size_t packCount_ = 0;
  std::size_t wordCount_ = 0;
  std::size_t distinctCount_ = 0;
  std::size_t slotMask_ = 0;
  std::size_t maxLength_ = 0;
  uint64_t stamp_ = 0;
};

}  // namespace TavroWordGame
