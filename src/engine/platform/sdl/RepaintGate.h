#pragma once
#include <cstdint>

#include "engine/graphics/DrawList.h"

namespace engine::sdl {

// Decides whether a frame is painted: a frame whose draw list and output size are those of the
// frames painted last would show the same pixels, so a still screen is not painted over and over.
// A list is painted twice before it is skipped, since the software renderer's scaled sprite copies
// are made on a sprite's second frame and the frame left on screen should be drawn with them.
class RepaintGate {
 public:
  // Whether this frame must be painted; when it is, the gate counts it as painted.
  bool ShouldPaint(const DrawList& list, int32_t outputWidth, int32_t outputHeight);
  // The pixels on screen may be gone or stale (the window exposed or resized, the render device
  // reset, sprites arrived): the next frames are painted whatever their list.
  void Invalidate() { paintsInRow_ = 0; }
  // Every frame is painted (measurements of drawing).
  void SetAlwaysPaint(bool always) { alwaysPaint_ = always; }

 private:
  static constexpr int32_t kPaintsBeforeSkipping = 2;

  DrawList last_;
  int32_t width_ = 0, height_ = 0;
  int32_t paintsInRow_ = 0;  // frames painted in a row with last_ at this size
  bool alwaysPaint_ = false;
};

}  // namespace engine::sdl
