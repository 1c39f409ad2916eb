/*
 * Viewport coordinates run from corner to corner, so the result is shifted to count from the
 * middle.
 */
#include "toolkit/CameraHelper.h"

#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"

namespace ZintarEngine {

engine::Vector2 CameraHelper::WorldToCanvasPoint(const engine::Camera& cam, engine::Vector3 position,
                                                 const engine::Transform& canvasRect) {
  const engine::Vector2 viewport = cam.WorldToViewportPoint(position).XY();
  const engine::Vector2 size = canvasRect.Size();
  // On an 800 by 600 rectangle, viewport (1, 1) gives (400, 300).
  return engine::Vector2::Scale(viewport, size) - size * 0.5f;
}

}  // namespace ZintarEngine
