#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/graphics/DirtyRegion.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/PixelBox.h"

namespace engine::sdl {

// Decides whether a frame is painted, and where: a frame whose draw list and output size are those
// of the frames painted last would show the same pixels, so a still screen is not painted over and
// over; on a target that keeps its pixels from frame to frame, only where a frame differs from the
// one before it is painted again. A list is let through twice before it is skipped, since the
// software renderer's scaled sprite copies are made on a sprite's second frame.
class RepaintGate {
 public:
  // Whether this frame must be painted; when it is, the gate counts it as painted.
  bool ShouldPaint(const DrawList& list, int32_t outputWidth, int32_t outputHeight);
  // Of a frame let through, to be painted on a target that holds the frame painted before it: the
  // areas of the output where the two differ, from the pixels each of its requests may touch (see
  // CanvasRenderer::Measure); none when nothing differs, the whole output when the target's pixels
  // cannot be trusted. The frame is then taken as the one the target holds.
  const std::vector<PixelBox>& AreasToPaint(const DrawList& list, std::span<const PixelBox> boxes);
  // The pixels on screen may be gone or stale (the window exposed or resized, the render device
  // reset, sprites arrived): the next frames are painted wholly, whatever their list.
  void Invalidate() {
    paintsInRow_ = 0;
    targetTrusted_ = false;
  }
  // Every frame is painted, wholly (measurements of drawing); the target is not followed meanwhile.
  void SetAlwaysPaint(bool always) {
    alwaysPaint_ = always;
    targetTrusted_ = false;
  }
  bool AlwaysPaints() const { return alwaysPaint_; }

 private:
  static constexpr int32_t kPaintsBeforeSkipping = 2;

  DrawList last_;
  int32_t width_ = 0, height_ = 0;
  int32_t paintsInRow_ = 0;  // frames painted in a row with last_ at this size
  bool alwaysPaint_ = false;

  // What the target holds, when it can be trusted.
  DrawList onTarget_;
  std::vector<PixelBox> onTargetBoxes_;
  int32_t targetWidth_ = 0, targetHeight_ = 0;
  bool targetTrusted_ = false;
  DirtyRegion region_;
  std::vector<PixelBox> whole_;
};

}  // namespace engine::sdl
