#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Random.h"

namespace ZintarEngine {

// Draws with the engine's random generator; integer ranges take min and leave max out. The L forms
// draw as the generator stands; the M forms first reseed it with the whole seconds of the game
// clock (so draws within one second repeat); the H forms first reseed it with the whole seconds of
// the wall clock since 1970, so that they change every second even across runs.
class RandomHelper {
 public:
  static int32_t RangeL(int32_t min, int32_t max) { return engine::Random::Range(min, max); }
  static int32_t RangeM(int32_t min, int32_t max);
  static int32_t RangeH(int32_t min, int32_t max);

  template <class T>
  static const T& GetChooseL(const std::vector<T>& obj) {
    return obj.at(static_cast<std::size_t>(RangeL(0, static_cast<int32_t>(obj.size()))));
  }
  template <class T>
  static const T& GetChooseM(const std::vector<T>& obj) {
    return obj.at(static_cast<std::size_t>(RangeM(0, static_cast<int32_t>(obj.size()))));
  }
  template <class T>
  static const T& GetChooseH(const std::vector<T>& obj) {
    return obj.at(static_cast<std::size_t>(RangeH(0, static_cast<int32_t>(obj.size()))));
  }
  template <class T>
  static const T& GetRangeL(const std::vector<T>& obj, int32_t min, int32_t max) {
    return obj.at(static_cast<std::size_t>(RangeL(min, max)));
  }
  template <class T>
  static const T& GetRangeM(const std::vector<T>& obj, int32_t min, int32_t max) {
    return obj.at(static_cast<std::size_t>(RangeM(min, max)));
  }
  template <class T>
  static const T& GetRangeH(const std::vector<T>& obj, int32_t min, int32_t max) {
    return obj.at(static_cast<std::size_t>(RangeH(min, max)));
  }
};

}  // namespace ZintarEngine
