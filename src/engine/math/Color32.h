#pragma once
#include <cstdint>

namespace engine {

// RGBA, each channel 0..255: one pixel of a texture as it is stored.
struct Color32 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;

  constexpr Color32() = default;
  constexpr Color32(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha = 255)
      : r(red), g(green), b(blue), a(alpha) {}

  constexpr bool operator==(const Color32&) const = default;
};

}  // namespace engine
