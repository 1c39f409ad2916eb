#pragma once
#include <vector>

#include "engine/base/WeakRef.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Scene;
class SceneObject;
class Graphic;

// Turns the primary pointer into pointer events on the canvas.
class EventSystem {
 public:
  // Moves beyond this many canvas units with the pointer held start a drag (and cancel the click).
  static constexpr float kDragThreshold = 12.0f;

  void Process(Scene& scene, const InputFrame& input);

  // The top-most active raycast target under a canvas point, or null.
  static SceneObject* Raycast(Scene& scene, Vector2 point);
  SceneObject* Hovered() const;

 private:
  void UpdateHover(SceneObject* target, const PointerEventData& data);

  std::vector<WeakRef<SceneObject>> hovered_;  // the target and its ancestors
  WeakRef<SceneObject> pressTarget_;
  WeakRef<SceneObject> clickTarget_;
  WeakRef<SceneObject> dragTarget_;
  bool dragging_ = false;
  Vector2 pressPosition_;
  Vector2 lastPosition_;
};

}  // namespace engine
