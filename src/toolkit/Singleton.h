#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/base/WeakRef.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TemplateInstance.h"

namespace TavroWordGame {

// The ways a manager's one instance comes to be, so that each manager's Instance() names its way in
// one line. Each returns the live instance when there is one.
class Singleton {
 public:
  // Whether the instance outlives the scene it was made in.
  enum class Lifetime { Scene, Kept };

  // A new object called name carrying a T.
  template <class T>
  static T* Made(engine::WeakRef<T>& instance, const char* name, Lifetime lifetime = Lifetime::Scene) {
    if (T* live = instance.Get()) return live;
    return Keep(instance, engine::SceneObject::Create(name)->AddComponent<T>(), lifetime);
  }

  // The T on the root of the template at address. Without it: null (logged), or, when bareNote is
  // given, a bare object called name carrying a T, with the note bareNote writes for it in the log.
  template <class T>
  static T* FromTemplate(engine::WeakRef<T>& instance, std::string_view address, const char* name,
                         Lifetime lifetime = Lifetime::Scene, const std::function<std::string(T&)>& bareNote = {}) {
    if (T* live = instance.Get()) return live;
    T* made = engine::InstantiateWithComponent<T>(std::string(address), name);
    if (!made && bareNote) {
      made = engine::SceneObject::Create(name)->AddComponent<T>();
      engine::Log::Error(bareNote(*made));
    }
    return Keep(instance, made, lifetime);
  }

  // The first T in the scene, else a new object called name carrying one, kept across scenes.
  template <class T>
  static T* FoundOrMade(engine::WeakRef<T>& instance, const char* name) {
    if (T* live = instance.Get()) return live;
    if (T* found = engine::Scene::Current().FindComponent<T>()) {
      instance = found;
      return found;
    }
    return Keep(instance, engine::SceneObject::Create(name)->AddComponent<T>(), Lifetime::Kept);
  }

 private:
  template <class T>
  static T* Keep(engine::WeakRef<T>& instance, T* made, Lifetime lifetime) {
    if (made && lifetime == Lifetime::Kept) engine::Scene::Current().KeepOnLoad(&made->GameObject());
    instance = made;
    return made;
  }
};

}  // namespace TavroWordGame
