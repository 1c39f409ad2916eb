#pragma once
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace ZintarEngine {

class CameraHelper {
 public:
  // Where a world position seen by cam lies on canvasRect, relative to the rectangle's centre, in
  // the rectangle's units: the viewport point scaled by the rectangle's size, less half the size.
  static engine::Vector2 WorldToCanvasPoint(const engine::Camera& cam, engine::Vector3 position,
                                            const engine::Transform& canvasRect);
};

}  // namespace ZintarEngine
