#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/math/Vector2.h"

namespace TavroWordGame {

// One authored wheel layout: where letter item k stands, in the wheel panel's local space, when the
// level has `count` wheel letters.
class StructureOfWordsClass {
 public:
  int32_t count = 0;
  std::vector<engine::Vector2> points;

  void Author(engine::Fields& f) { f("count", count)("points", points); }
};

}  // namespace TavroWordGame
