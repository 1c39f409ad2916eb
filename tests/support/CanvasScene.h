#pragma once
#include "engine/core/SceneObject.h"
#include "engine/math/Vector2.h"
#include "engine/platform/sdl/PixelImage.h"

namespace engine::sdl::testing {

constexpr float kCanvasWidth = 1080;
constexpr float kCanvasHeight = 1920;

// The canvas root: a 1080 x 1920 rectangle covering canvas space.
inline SceneObject* CreateCanvas() {
  SceneObject* canvas = SceneObject::Create("Canvas");
  canvas->GetTransform().SetSizeDelta({kCanvasWidth, kCanvasHeight});
  canvas->GetTransform().SetAnchoredPosition({kCanvasWidth / 2, kCanvasHeight / 2});
  return canvas;
}

// A child of the canvas (or of another object placed this way) whose rectangle is centred on a
// canvas point.
inline SceneObject* Place(SceneObject* canvas, const char* name, Vector2 centre, Vector2 size) {
  SceneObject* object = SceneObject::Create(name, canvas);
  object->GetTransform().SetSizeDelta(size);
  object->GetTransform().SetPosition({centre.x, centre.y, 0});
  return object;
}

// The pixel of a picture of the whole output that shows a canvas point, for an output that the
// canvas fills exactly at this scale.
inline uint32_t PixelAtCanvas(const PixelImage& image, Vector2 canvas, float scale) {
  return image.At(static_cast<int32_t>(canvas.x * scale), static_cast<int32_t>((kCanvasHeight - canvas.y) * scale));
}

inline uint32_t Rgb(uint32_t pixel) { return pixel & 0xFFFFFFu; }

}  // namespace engine::sdl::testing
