#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "content/WordList.h"
#include "content/WordSet.h"

// The dictionary of valid extra words. Packs only group the words for authoring: every lookup
// answers from one membership set built over all packs, comparing unit by unit with no
// normalisation. The records never change after loading; SetPackWords replaces them whole.
class ExtraWordDatabase {
 public:
  class PackWordClass {
   public:
    TavroWordGame::WordList words;
  };

  ExtraWordDatabase() = default;
  explicit ExtraWordDatabase(std::vector<PackWordClass> packs);

  // The set refers into the packs' words, so a copy would point into the original.
  ExtraWordDatabase(const ExtraWordDatabase&) = delete;
  ExtraWordDatabase& operator=(const ExtraWordDatabase&) = delete;
  ExtraWordDatabase(ExtraWordDatabase&&) noexcept = default;
  ExtraWordDatabase& operator=(ExtraWordDatabase&&) noexcept = default;

  void SetPackWords(std::vector<PackWordClass> packs);
  const std::vector<PackWordClass>& PackWords() const { return packWords; }

  bool IsExtraWord(std::u16string_view item) const;

  // Distinct words over all packs.
  std::size_t WordCount() const { return members.Size(); }

 private:
  void BuildMembers();

  std::vector<PackWordClass> packWords;
  TavroWordGame::WordSet members;
};
