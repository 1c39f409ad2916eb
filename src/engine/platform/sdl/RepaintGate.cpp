/*
 * Skips frames that would repeat the last one and narrows the others to the areas that changed.
 * ShouldPaint comes first, because it records the output size that AreasToPaint compares with the
 * target's.
 */
#include "engine/platform/sdl/RepaintGate.h"

namespace engine::sdl {

bool RepaintGate::ShouldPaint(const DrawList& list, int32_t outputWidth, int32_t outputHeight) {
  if (outputWidth == width_ && outputHeight == height_ && list == last_) {
    // A new list counts 1, its first repeat 2, and the next repeat is skipped. After Invalidate
    // the count climbs from 0, so two more are painted.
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

const std::vector<PixelBox>& RepaintGate::AreasToPaint(const DrawList& list, std::span<const PixelBox> boxes) {
  const PixelBox output{0, 0, width_, height_};
  const bool trusted = targetTrusted_ && targetWidth_ == width_ && targetHeight_ == height_;
  const std::vector<PixelBox>* areas = &whole_;
  if (trusted) {
    areas = &region_.Find(onTarget_, onTargetBoxes_, list, boxes, output);
  } else {
    whole_.assign(1, output);
  }
  // Replaced only after Find has compared the new frame with the old one.
  onTarget_ = list;
  onTargetBoxes_.assign(boxes.begin(), boxes.end());
  targetWidth_ = width_;
  targetHeight_ = height_;
  targetTrusted_ = true;
  return *areas;
}

}  // namespace engine::sdl
