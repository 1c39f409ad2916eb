#pragma once
#include "engine/core/SceneObject.h"

namespace ZintarEngine {

class SceneObjectHelper {
 public:
  // The object's T component, added first when it has none.
  template <class T>
  static T& AddOrGetComponent(engine::SceneObject& object) {
    if (T* found = object.GetComponent<T>()) return *found;
    return *object.AddComponent<T>();
  }
};

}  // namespace ZintarEngine
