#pragma once
#include <cstdint>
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
  // How many times Process looked under the pointer; it does so only when the pointer moved, a
  // button changed or the scene changed.
  uint64_t RaycastCount() const { return raycasts_; }

 private:
  void UpdateHover(SceneObject* target, const PointerEventData& data);
  SceneObject* TargetUnder(Scene& scene, const InputFrame& input);

  std::vector<WeakRef<SceneObject>> hovered_;  // the target and its ancestors
  WeakRef<SceneObject> pressTarget_;
  WeakRef<SceneObject> clickTarget_;
  WeakRef<SceneObject> dragTarget_;
  bool dragging_ = false;
  Vector2 pressPosition_;
  Vector2 lastPosition_;

  // The last hit test and what it was made for.
  WeakRef<SceneObject> raycastHit_;
  Vector2 raycastPosition_;
  uint64_t raycastRevision_ = 0;
  bool raycastValid_ = false;
  uint64_t raycasts_ = 0;
  // Scratch lists of the hover update, kept so that a frame allocates nothing.
  std::vector<SceneObject*> now_;
  std::vector<SceneObject*> before_;
};

}  // namespace engine
