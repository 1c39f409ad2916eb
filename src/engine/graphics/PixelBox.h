#pragma once
#include <algorithm>
#include <cstdint>

namespace engine {

// A rectangle of an output's pixels, from (x0, y0) up to but not including (x1, y1), y down.
struct PixelBox {
  int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  int64_t Area() const { return Empty() ? 0 : int64_t{x1 - x0} * (y1 - y0); }
  bool Intersects(const PixelBox& other) const {
    return !Empty() && !other.Empty() && x0 < other.x1 && other.x0 < x1 && y0 < other.y1 && other.y0 < y1;
  }
  PixelBox Intersect(const PixelBox& other) const {
    return {std::max(x0, other.x0), std::max(y0, other.y0), std::min(x1, other.x1), std::min(y1, other.y1)};
  }
  // The smallest box holding both; an empty box adds nothing.
  PixelBox Union(const PixelBox& other) const {
    if (Empty()) return other;
    if (other.Empty()) return *this;
    return {std::min(x0, other.x0), std::min(y0, other.y0), std::max(x1, other.x1), std::max(y1, other.y1)};
  }
  bool operator==(const PixelBox&) const = default;
};

}  // namespace engine
