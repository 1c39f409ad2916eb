#pragma once
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace TavroWordGame {

// Generic helpers of the board.
class ExtensionHelper {
 public:
  // Shuffles the first maxLength elements in place (all of them for -1; a length past the end is
  // taken as the whole array), every order equally likely, the present one included. Later
  // elements are not touched. Each call draws from its own generator seeded from the clock.
  template <class T>
  static void Shuffle(std::vector<T>& array, int32_t maxLength) {
    const size_t length = maxLength == -1 || maxLength > static_cast<int32_t>(array.size())
                              ? array.size()
                              : static_cast<size_t>(std::max<int32_t>(maxLength, 0));
    std::mt19937 generator(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    for (size_t m = length; m >= 2; --m) {
      std::uniform_int_distribution<size_t> pick(0, m - 1);
      std::swap(array[m - 1], array[pick(generator)]);
    }
  }
};

}  // namespace TavroWordGame
