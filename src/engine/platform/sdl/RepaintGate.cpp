#include "engine/platform/sdl/RepaintGate.h"

namespace engine::sdl {

bool RepaintGate::ShouldPaint(const DrawList& list, int32_t outputWidth, int32_t outputHeight) {
  if (outputWidth == width_ && outputHeight == height_ && list == last_) {
    if (paintsInRow_ < kPaintsBeforeSkipping)
      ++paintsInRow_;
    else if (!alwaysPaint_)
      return false;
    return true;
  }
  // Copied into storage kept from frame to frame, so a warm gate allocates nothing.
  last_ = list;
  width_ = outputWidth;
  height_ = outputHeight;
  paintsInRow_ = 1;
  return true;
}

}  // namespace engine::sdl
