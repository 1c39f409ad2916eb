#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Color32.h"

namespace engine {

// A picture in memory: width x height pixels of 8-bit RGBA, rows from the top (as PNG and the
// screen store them). It moves to and from PNG bytes; it is not drawn by itself.
class Texture2D {
 public:
  // Every pixel transparent black. Throws std::invalid_argument for a negative size.
  Texture2D(std::int32_t width, std::int32_t height);

  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  // Width() * Height() * 4 bytes, R, G, B, A for each pixel.
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }

  // (x, y) from the top-left pixel; throws std::out_of_range outside the picture.
  Color32 GetPixel(std::int32_t x, std::int32_t y) const;
  void SetPixel(std::int32_t x, std::int32_t y, Color32 color);

  // The picture as PNG bytes; empty (and logged) for a picture of no pixels, which PNG cannot hold.
  std::vector<std::uint8_t> EncodeToPNG() const;

  // Replaces the pixels and the size with those of the PNG. Bytes that are not a whole PNG leave
  // the texture as it was, log why and return false.
  bool LoadImage(std::span<const std::uint8_t> png);

 private:
  std::size_t Offset(std::int32_t x, std::int32_t y) const;

  std::int32_t width_;
  std::int32_t height_;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
