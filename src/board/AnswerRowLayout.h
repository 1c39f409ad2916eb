#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace TavroWordGame {

// Lays the active cells of one answer row out side by side, left to right in child order, centred
// on the row and `pitch` apart. It arranges them again whenever the set of active cells changes, so
// a level only has to show the cells of its word.
class AnswerRowLayout : public engine::Component {
 public:
  float pitch = 110;

  void Author(engine::Fields& f) override;
  void Arrange();

 protected:
  void LateUpdate() override;

 private:
  // Which children were active when last arranged (bit i for child i), and how many there were.
  uint64_t arrangedMask = 0;
  size_t arrangedChildren = static_cast<size_t>(-1);
};

}  // namespace TavroWordGame
