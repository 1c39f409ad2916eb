#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "content/TutorialType.h"

namespace engine {
class Fields;
}

namespace TavroWordGame {

// One authored level: its answers (answer i fills grid row i), the extra wheel letters and its
// tutorial. Read-only at run time.
class LevelDataClass {
 public:
  std::u16string name;
  int32_t rewardCoin = 0;
  std::vector<std::u16string> answers;
  std::u16string duplicateWords;
  TutorialType tutorialType = TutorialType::Nothing;
  std::u16string msgTutorial;

  // The fields in the order seasons.json gives them.
  void Author(engine::Fields& f);

  // The distinct characters of the answers in order of first appearance, computed on every call.
  std::u16string Words() const;

  // The letters of the wheel: Words() followed by duplicateWords, unchanged.
  std::u16string WheelLetters() const;
};

}  // namespace TavroWordGame
