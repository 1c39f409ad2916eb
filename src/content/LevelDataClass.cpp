/*
 * Derives the wheel from the answers: "aba" and "bc" give "abc", and the extra letters follow,
 * repeats included.
 */
#include "content/LevelDataClass.h"

namespace TavroWordGame {

std::u16string LevelDataClass::Words() const {
  std::u16string words;
  for (const std::u16string& answer : answers) {
    for (char16_t letter : answer) {
      if (words.find(letter) == std::u16string::npos) words.push_back(letter);
    }
  }
  return words;
}

std::u16string LevelDataClass::WheelLetters() const { return Words() + duplicateWords; }

}  // namespace TavroWordGame
