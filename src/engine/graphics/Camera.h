#pragma once
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// An orthographic view of world space, looking along +z: a rectangle 2 * orthographicSize tall and
// aspect times as wide, centred on the camera's position.
class Camera {
 public:
  Camera(Vector3 position, float orthographicSize, float aspect);

  // The game's one view: the whole reference canvas, which is world space (1080 x 1920 units,
  // origin bottom-left, y up; see Transform), seen from its centre. Viewport (0, 0) is the canvas's
  // bottom-left corner and (1, 1) its top-right, so canvas units map to the viewport linearly.
  static Camera CanvasView();

  Vector3 Position() const { return position_; }
  float OrthographicSize() const { return orthographicSize_; }
  float Aspect() const { return aspect_; }
  // Width and height of the viewed rectangle in world units.
  Vector2 ViewSize() const { return {2 * orthographicSize_ * aspect_, 2 * orthographicSize_}; }

  // x and y run from 0 at the view's bottom-left to 1 at its top-right (outside the view they go
  // past 0 or 1); z is the distance in front of the camera along its view.
  Vector3 WorldToViewportPoint(Vector3 position) const;

 private:
  Vector3 position_;
  float orthographicSize_;
  float aspect_;
};

}  // namespace engine
