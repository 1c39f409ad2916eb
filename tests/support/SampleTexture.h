#pragma once
#include <cstdint>

#include "engine/graphics/Texture2D.h"

// A 3 x 2 picture whose pixels all differ in every channel, alpha included (0 and partial too),
// so that a swapped channel, a flipped row or a lost alpha shows.
inline engine::Texture2D SampleTexture() {
  engine::Texture2D texture(3, 2);
  for (std::int32_t y = 0; y < texture.Height(); ++y)
    for (std::int32_t x = 0; x < texture.Width(); ++x) {
      const auto i = static_cast<std::uint8_t>(y * texture.Width() + x);
      texture.SetPixel(x, y,
                       {static_cast<std::uint8_t>(10 + i), static_cast<std::uint8_t>(100 + i),
                        static_cast<std::uint8_t>(200 + i), static_cast<std::uint8_t>(i * 51)});
    }
  return texture;
}
