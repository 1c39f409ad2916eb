#include "engine/graphics/Camera.h"

#include <stdexcept>

#include "engine/core/CanvasSize.h"

namespace engine {

Camera::Camera(Vector3 position, float orthographicSize, float aspect)
    : position_(position), orthographicSize_(orthographicSize), aspect_(aspect) {
  // A view of no size has no viewport: every point would divide by zero.
  if (!(orthographicSize > 0) || !(aspect > 0)) throw std::invalid_argument("a camera's view needs a positive size");
}

Camera Camera::CanvasView() {
  return Camera(Vector3(kCanvasSize * 0.5f), kCanvasSize.y * 0.5f, kCanvasSize.x / kCanvasSize.y);
}

Vector3 Camera::WorldToViewportPoint(Vector3 position) const {
  const Vector2 size = ViewSize();
  const Vector3 offset = position - position_;
  return {offset.x / size.x + 0.5f, offset.y / size.y + 0.5f, offset.z};
}

}  // namespace engine
