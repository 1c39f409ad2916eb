/*
 * Keeps a picture in one row-major vector, with access by column and row and helpers that split a
 * pixel into channels.
 */
#pragma once
#include <cstdint>
#include <vector>

namespace engine::sdl {

// A picture on the CPU side: 32-bit 0xAARRGGBB pixels, row by row from the top-left corner.
struct PixelImage {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint32_t> argb;

  PixelImage() = default;
  // Pixels start as transparent black. Sizes must not be negative: the cast to size_t would turn
  // them into huge counts.
  PixelImage(int32_t w, int32_t h) : width(w), height(h), argb(static_cast<size_t>(w) * static_cast<size_t>(h), 0) {}

  bool IsEmpty() const { return width <= 0 || height <= 0; }
  uint32_t At(int32_t x, int32_t y) const {
    // Coordinates are not checked; at width 10, pixel (3, 2) is element 23.
    return argb[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }
  uint32_t& At(int32_t x, int32_t y) {
    return argb[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }

  static uint8_t Alpha(uint32_t pixel) { return static_cast<uint8_t>(pixel >> 24); }
  static uint8_t Red(uint32_t pixel) { return static_cast<uint8_t>(pixel >> 16); }
  static uint8_t Green(uint32_t pixel) { return static_cast<uint8_t>(pixel >> 8); }
  static uint8_t Blue(uint32_t pixel) { return static_cast<uint8_t>(pixel); }
};

}  // namespace engine::sdl
