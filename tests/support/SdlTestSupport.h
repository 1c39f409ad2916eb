#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/platform/sdl/PixelImage.h"
#include "support/TempFolder.h"

namespace engine::sdl::testing {

using ::TempFolder;  // the SDL tests name it from their own namespace

// Horizontal extent of the drawn pixels (alpha above a threshold) of rows [top, bottom).
struct InkSpan {
  int32_t left = -1;
  int32_t right = -1;  // exclusive
  bool Empty() const { return left < 0; }
  int32_t Width() const { return Empty() ? 0 : right - left; }
};

inline InkSpan InkOfRows(const PixelImage& image, int32_t top, int32_t bottom, uint8_t threshold = 64) {
  InkSpan span;
  for (int32_t y = std::max(0, top); y < std::min(bottom, image.height); ++y)
    for (int32_t x = 0; x < image.width; ++x) {
      if (PixelImage::Alpha(image.At(x, y)) < threshold) continue;
      if (span.Empty() || x < span.left) span.left = x;
      span.right = std::max(span.right, x + 1);
    }
  return span;
}

// Runs of columns that hold ink anywhere, from left to right.
inline std::vector<InkSpan> InkClusters(const PixelImage& image, uint8_t threshold = 64) {
  std::vector<InkSpan> clusters;
  for (int32_t x = 0; x < image.width; ++x) {
    bool ink = false;
    for (int32_t y = 0; y < image.height && !ink; ++y) ink = PixelImage::Alpha(image.At(x, y)) >= threshold;
    if (!ink) continue;
    if (!clusters.empty() && clusters.back().right == x) {
      clusters.back().right = x + 1;
    } else {
      clusters.push_back({x, x + 1});
    }
  }
  return clusters;
}

}  // namespace engine::sdl::testing
