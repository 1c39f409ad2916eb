#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace TavroWordGame {

// A set of words viewed in place: an open-addressing table of views into strings that the owner
// keeps alive and unchanged. Built once, then only asked; a few times faster to build and to ask
// than a node-based set, which matters for a dictionary of some 200,000 words loaded at start.
class WordSet {
 public:
  // Replaces the contents; a repeated word counts once.
  void Assign(std::vector<std::u16string_view> all);
  bool Contains(std::u16string_view word) const;
  std::size_t Size() const { return distinct; }
  void Clear();

 private:
  // A slot holds the word's hash in the high half and its index + 1 in the low half; 0 is empty.
  std::vector<uint64_t> slots;
  std::vector<std::u16string_view> words;
  std::size_t mask = 0;
  std::size_t distinct = 0;
};

}  // namespace TavroWordGame
