#pragma once
#include <cstdint>

#include "engine/math/Vector2.h"

namespace engine::sdl {

// Where the reference canvas lands in the window: scaled uniformly to fit the drawable, centred,
// the rest letterboxed. Canvas and output coordinates both start at the top-left corner, y down.
class CanvasViewport {
 public:
  static CanvasViewport Fit(float canvasWidth, float canvasHeight, int32_t outputWidth, int32_t outputHeight);

  float Scale() const { return scale_; }
  float OffsetX() const { return offsetX_; }
  float OffsetY() const { return offsetY_; }

  Vector2 OutputToCanvas(Vector2 output) const;
  Vector2 CanvasToOutput(Vector2 canvas) const;

  // Pointer events arrive in window units; on a high-DPI screen the drawable has more pixels.
  static Vector2 WindowToOutput(Vector2 window, int32_t windowWidth, int32_t windowHeight, int32_t outputWidth,
                                int32_t outputHeight);

 private:
  float scale_ = 1;
  float offsetX_ = 0;
  float offsetY_ = 0;
};

}  // namespace engine::sdl
