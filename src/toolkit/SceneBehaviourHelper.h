#pragma once
#include "engine/base/WeakRef.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "toolkit/SceneObjectHelper.h"

namespace ZintarEngine {

class SceneBehaviourHelper {
 public:
  // The T component on the component's own object, added first when it has none.
  template <class T>
  static T& AddOrGetComponent(const engine::Component& component) {
    return SceneObjectHelper::AddOrGetComponent<T>(component.GameObject());
  }

  // A component that is its kind's one instance: made, it stores itself; Instance() is that one, or
  // when it is gone the first T in the scene (never a new one).
  template <class T>
  class SceneBehaviourSingleton : public engine::Component {
   public:
    static T* Instance() {
      if (T* live = instance.Get()) return live;
      instance = engine::Scene::Current().FindComponent<T>();
      return instance.Get();
    }

   protected:
    void Awake() override { instance = static_cast<T*>(this); }

   private:
    static inline engine::WeakRef<T> instance;
  };
};

}  // namespace ZintarEngine
