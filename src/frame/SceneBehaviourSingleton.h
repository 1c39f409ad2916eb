#pragma once
#include "engine/base/WeakRef.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace TavroWordGame {

// Base of a scene component that stands in the scene and is only ever found there, never made.
template <class T>
class SceneBehaviourSingleton : public engine::Component {
 public:
  // The component of type T on an active object of the scene, or null when there is none.
  static T* Instance() {
    if (!instance) instance = engine::Scene::Current().FindComponent<T>();
    return instance.Get();
  }

 protected:
  void Awake() override { instance = static_cast<T*>(this); }

 private:
  static inline engine::WeakRef<T> instance;
};

}  // namespace TavroWordGame
