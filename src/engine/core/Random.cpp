/*
 * Draws integers and floats from one process-wide Mersenne Twister, seeded from the system's
 * random device on first use and reseeded through Seed.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine {
namespace {
std::mt19937& Generator() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}
}  // namespace

void Random::Seed(uint32_t seed) { Generator().seed(seed); }

int32_t Random::Range(int32_t minInclusive, int32_t maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // The distribution includes both of its bounds, hence the minus one: Range(0, 3) gives 0, 1 or
  // 2. The guard above keeps the bounds in order.
  return std::uniform_int_distribution<int32_t>(minInclusive, maxExclusive - 1)(Generator());
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  const float t = Value();
  return minInclusive + (maxInclusive - minInclusive) * t;
}

float Random::Value() {
  // Both ends included, as the game's draws of a time between two limits expect.
  return static_cast<float>(Generator()() - std::mt19937::min()) /
         static_cast<float>(std::mt19937::max() - std::mt19937::min());
}

}  // namespace engine
