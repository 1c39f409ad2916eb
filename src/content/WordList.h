#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace TavroWordGame {

// A list of words kept back to back in one buffer. The extra-word dictionary holds some 200,000
// words; as separate strings each would cost an allocation and the game's start would wait for
// them. Words are read as views, valid until the list changes; moving the list keeps them valid.
class WordList {
 public:
  class Iterator {
   public:
    Iterator(const WordList& owner, std::size_t position) : list(&owner), index(position) {}
    std::u16string_view operator*() const { return (*list)[index]; }
    Iterator& operator++() {
      ++index;
      return *this;
    }
    bool operator==(const Iterator& other) const { return index == other.index; }

   private:
    const WordList* list;
    std::size_t index;
  };

  WordList() = default;
  WordList(std::initializer_list<std::u16string_view> words);

  void push_back(std::u16string_view word);
  // Room for this many words and letters, so that reading a pack allocates once.
  void reserve(std::size_t wordCount, std::size_t letterCount);

  std::size_t size() const { return ends.size(); }
  bool empty() const { return ends.empty(); }
  std::u16string_view operator[](std::size_t index) const;
  Iterator begin() const { return Iterator(*this, 0); }
  Iterator end() const { return Iterator(*this, size()); }

  friend bool operator==(const WordList& a, const WordList& b) { return a.letters == b.letters && a.ends == b.ends; }

 private:
  std::vector<char16_t> letters;
  std::vector<uint32_t> ends;  // where each word ends in letters
};

}  // namespace TavroWordGame
