#pragma once
#include <cstdint>

namespace engine {

// The engine's one random generator; tests seed it for repeatable runs.
class Random {
 public:
  static void Seed(uint32_t seed);
  // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int32_t Range(int32_t minInclusive, int32_t maxExclusive);
  // A float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  static float Value();  // [0, 1]
};

}  // namespace engine
