#include "content/LevelDataClass.h"

#include "engine/core/Fields.h"

namespace TavroWordGame {

void LevelDataClass::Author(engine::Fields& f) {
  using engine::FieldRule;
  // A tutorial the board does not have would leave the level without one to finish: refused.
  f("name", name)("rewardCoin", rewardCoin)("answers", answers, FieldRule::Required)("duplicateWords", duplicateWords)(
      "tutorialType", tutorialType, FieldRule::Refuse)("msgTutorial", msgTutorial);
}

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
