#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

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
  // What a new instance does before it is first handed out; the instance is already stored, so it
  // may reach its own Instance().
  template <class T>
  using Then = std::type_identity_t<std::function<void(T&)>>;

  // A new object called name carrying a T.
  template <class T>
  static T* Made(engine::WeakRef<T>& instance, const char* name, Lifetime lifetime = Lifetime::Scene,
                 const Then<T>& then = {}) {
    if (T* live = instance.Get()) return live;
    return Keep(instance, New<T>(name), lifetime, then);
  }

  // The T on the root of the template at address. Without it: null (logged), or, when bareNote is
  // given, a bare object called name carrying a T, with the note bareNote writes for it in the log.
  template <class T>
  static T* FromTemplate(engine::WeakRef<T>& instance, std::string_view address, const char* name,
                         Lifetime lifetime = Lifetime::Scene,
                         const std::type_identity_t<std::function<std::string(T&)>>& bareNote = {},
                         const Then<T>& then = {}) {
    if (T* live = instance.Get()) return live;
    T* made = engine::InstantiateWithComponent<T>(std::string(address), name);
    if (!made && bareNote) {
      made = New<T>(name);
      engine::Log::Error(bareNote(*made));
    }
    return Keep(instance, made, lifetime, then);
  }

  // The first T in the scene, else a new one kept across scenes: from the template at address when
  // one is given (null, logged, without it), else a new object called name carrying a T.
  template <class T>
  static T* FoundOrMade(engine::WeakRef<T>& instance, const char* name, std::string_view address = {}) {
    if (T* live = instance.Get()) return live;
    if (T* found = engine::Scene::Current().FindComponent<T>()) {
      instance = found;
      return found;
    }
    T* made = address.empty() ? New<T>(name) : engine::InstantiateWithComponent<T>(std::string(address), name);
    return Keep(instance, made, Lifetime::Kept, {});
  }

 private:
  template <class T>
  static T* New(const char* name) {
    return engine::SceneObject::Create(name)->AddComponent<T>();
  }

  template <class T>
  static T* Keep(engine::WeakRef<T>& instance, T* made, Lifetime lifetime, const Then<T>& then) {
    if (made && lifetime == Lifetime::Kept) engine::Scene::Current().KeepOnLoad(&made->GameObject());
    instance = made;
    if (made && then) then(*made);
    return made;
  }
};

}  // namespace TavroWordGame
