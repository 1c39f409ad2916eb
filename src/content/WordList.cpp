/*
 * Appends each word's letters to the shared buffer and records where they end, so a word's start
 * is the end of the one before.
 */
#include "content/WordList.h"

namespace TavroWordGame {

WordList::WordList(std::initializer_list<std::u16string_view> words) {
  for (std::u16string_view word : words) push_back(word);
}

void WordList::push_back(std::u16string_view word) {
  letters.insert(letters.end(), word.begin(), word.end());
  ends.push_back(static_cast<uint32_t>(letters.size()));
}

void WordList::reserve(std::size_t wordCount, std::size_t letterCount) {
  ends.reserve(wordCount);
  letters.reserve(letterCount);
}

std::u16string_view WordList::operator[](std::size_t index) const {
  // After "ab" and "cde" the ends are 2 and 5, so word 1 starts at 2 and has 3 letters. The index
  // must be below size().
  const uint32_t start = index == 0 ? 0 : ends[index - 1];
  return std::u16string_view(letters.data() + start, ends[index] - start);
}

}  // namespace TavroWordGame
