#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine::sdl {

enum class TextAlign { Left, Center, Right };

// How a text is rasterised, in output pixels. Colour is not part of it: glyphs are rasterised white
// and tinted when drawn, so fades and colour changes never rasterise again.
struct TextStyle {
  int32_t pixelSize = 32;
  bool bold = false;
  TextAlign align = TextAlign::Left;
  int32_t wrapWidth = 0;  // 0: break only at line breaks
  float lineSpacing = 1;  // times the font's own line distance

  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct TextStyleHash {
  size_t operator()(const TextStyle& style) const {
    size_t h = std::hash<int32_t>{}(style.pixelSize);
    h = h * 31 + std::hash<int32_t>{}(style.wrapWidth);
    h = h * 31 + static_cast<size_t>(style.align);
    h = h * 31 + std::hash<float>{}(style.lineSpacing);
    return h * 2 + (style.bold ? 1 : 0);
  }
};

}  // namespace engine::sdl
