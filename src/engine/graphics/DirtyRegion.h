#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/graphics/DrawList.h"
#include "engine/graphics/PixelBox.h"

namespace engine {

// Where a frame's drawing differs from the frame painted before it, as a few rectangles of the
// output to paint again. Each drawing request comes with its box, the pixels it may touch within its
// clips. Requests are paired in order (by the object that asked); a pair that draws differently, and
// a request with no partner, mark their boxes. Outside the marked boxes both frames put the same
// requests, in the same order, on every pixel, so those pixels are the same.
class DirtyRegion {
 public:
  // boxes[i] belongs to request i of its list (clips included, with empty boxes). The areas lie
  // inside output and do not overlap; when they would cover most of it, the whole output is the
  // one area.
  const std::vector<PixelBox>& Find(const DrawList& before, std::span<const PixelBox> beforeBoxes,
                                    const DrawList& after, std::span<const PixelBox> afterBoxes, PixelBox output);

 private:
  static constexpr size_t kLookAhead = 48;  // requests searched for a partner past one that has none
  static constexpr int64_t kSlack = 4096;   // pixels painted in vain rather than painting two areas
  static constexpr size_t kMostAreas = 16;
  static constexpr size_t kMostMarks = 256;  // beyond this many apart, the whole output is painted

  void Mark(PixelBox box);
  void Merge();

  std::vector<uint32_t> before_, after_;  // the requests of each list that draw
  std::vector<PixelBox> areas_;
};

}  // namespace engine
