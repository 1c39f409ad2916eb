/*
 * Works out the uniform scale and centring offsets that fit a canvas into an output, and converts
 * points both ways with them; window positions must first go through WindowToOutput.
 */
#include "engine/platform/sdl/CanvasViewport.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

CanvasViewport CanvasViewport::Fit(float canvasWidth, float canvasHeight, int32_t outputWidth, int32_t outputHeight) {
  CanvasViewport viewport;
  // An empty canvas or output keeps the defaults, scale 1 and no offset, so OutputToCanvas still
  // has a non-zero divisor.
  if (canvasWidth <= 0 || canvasHeight <= 0 || outputWidth <= 0 || outputHeight <= 0) return viewport;
  // The tighter axis decides: a 1000x500 canvas in a 1200x1000 output gets min(1.2, 2) = 1.2,
  // leaving 400 spare rows and offsetY 200.
  viewport.scale_ =
      std::min(static_cast<float>(outputWidth) / canvasWidth, static_cast<float>(outputHeight) / canvasHeight);
  // Whole-pixel offsets keep the canvas edges sharp.
  viewport.offsetX_ = std::floor((static_cast<float>(outputWidth) - canvasWidth * viewport.scale_) / 2);
  viewport.offsetY_ = std::floor((static_cast<float>(outputHeight) - canvasHeight * viewport.scale_) / 2);
  return viewport;
}

Vector2 CanvasViewport::OutputToCanvas(Vector2 output) const {
  return {(output.x - offsetX_) / scale_, (output.y - offsetY_) / scale_};
}

Vector2 CanvasViewport::CanvasToOutput(Vector2 canvas) const {
  return {canvas.x * scale_ + offsetX_, canvas.y * scale_ + offsetY_};
}

Vector2 CanvasViewport::WindowToOutput(Vector2 window, int32_t windowWidth, int32_t windowHeight, int32_t outputWidth,
                                       int32_t outputHeight) {
  if (windowWidth <= 0 || windowHeight <= 0) return window;
  return {window.x * static_cast<float>(outputWidth) / static_cast<float>(windowWidth),
          window.y * static_cast<float>(outputHeight) / static_cast<float>(windowHeight)};
}

}  // namespace engine::sdl
