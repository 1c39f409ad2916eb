#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/CompactDictionary.h"
#include "content/MappedFile.h"
#include "content/WordList.h"

// The dictionary of valid extra words. Packs only group the words for authoring: every lookup
// answers from one CompactDictionary over all packs, comparing character by character with no
// normalisation. The game maps it from the file the content tools compile; packs given in memory
// (the text lists, tests) are compiled into the same form. The records never change after
// loading; SetPackWords replaces them whole.
class ExtraWordDatabase {
 public:
  class PackWordClass {
   public:
    TavroWordGame::WordList words;
  };

  ExtraWordDatabase() = default;
  explicit ExtraWordDatabase(std::vector<PackWordClass> packs);

  // The dictionary of a compiled file, checked whole. expectedStamp is the stamp of the text
  // lists it must have been compiled from; a bad or stale file gives nullopt and the reason.
  static std::optional<ExtraWordDatabase> OpenCompiled(const std::filesystem::path& file, uint64_t expectedStamp,
                                                       std::string& error);

  // The lookups point into the compiled bytes, so a copy would point into the original.
  ExtraWordDatabase(const ExtraWordDatabase&) = delete;
  ExtraWordDatabase& operator=(const ExtraWordDatabase&) = delete;
  ExtraWordDatabase(ExtraWordDatabase&& other) noexcept;
  ExtraWordDatabase& operator=(ExtraWordDatabase&& other) noexcept;

  void SetPackWords(std::vector<PackWordClass> packs);
  // From a compiled file, the packs are decoded on the first call: the game itself never asks.
  const std::vector<PackWordClass>& PackWords() const;

  bool IsExtraWord(std::u16string_view item) const { return dictionary.Contains(item); }

  // Distinct words over all packs.
  std::size_t WordCount() const { return dictionary.DistinctCount(); }

  // Whether the words come from a compiled file rather than from packs given in memory.
  bool IsMapped() const { return !file.Bytes().empty(); }

 private:
  // Content is read and asked on the main thread only, so decoding on demand needs no lock.
  mutable std::vector<PackWordClass> packWords;
  mutable bool packsDecoded = true;
  std::vector<uint8_t> compiled;  // the bytes compiled from packWords; empty when mapped
  TavroWordGame::MappedFile file;
  TavroWordGame::CompactDictionary dictionary;  // over compiled or file
};
