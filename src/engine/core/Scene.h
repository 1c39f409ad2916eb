#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class Component;
class SceneObject;

// The loaded scene: the root objects, the order in which components update, and what survives a
// scene load.
class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  static Scene& Current();

  // Grows with every change that can move what lies under the pointer: a transform, the tree, an
  // object's activity, a component added, enabled or removed. The hit test runs again only then.
  static uint64_t Revision() { return revision_; }
  static void Touch() { ++revision_; }

  // Roots in tree order (draw order).
  size_t RootCount() const { return roots_.size(); }
  SceneObject* Root(size_t index) const { return index < roots_.size() ? roots_[index].get() : nullptr; }
  // "Root/Child/…" from the roots; null when missing.
  SceneObject* Find(std::string_view path) const;
  // The first component of type T on an active object, in tree order.
  template <class T>
  T* FindComponent() const;

  // A root marked so keeps living through LoadScene.
  void KeepOnLoad(SceneObject* root);
  // Destroys every root not kept, instantiates the template "Scenes/<name>" and tells the listeners.
  void LoadScene(const std::string& name);
  Event<> sceneLoaded;

  // Frame phases, called by the frame loop.
  void RunUpdates();
  void RunLateUpdates();
  void ReleaseDestroyed();

 private:
  friend class SceneObject;
  friend class Component;
  void AdoptRoot(std::unique_ptr<SceneObject> root, int index = -1);
  std::unique_ptr<SceneObject> ReleaseRoot(SceneObject* root);
  int RootIndex(const SceneObject* root) const;
  void SetRootIndex(SceneObject* root, int index);
  void Register(Component* component);
  void Unregister(Component* component);
  void Bury(std::unique_ptr<SceneObject> object);
  void MergePending();

  std::vector<std::unique_ptr<SceneObject>> roots_;
  std::vector<SceneObject*> kept_;
  std::vector<Component*> updatables_;  // sorted by UpdateOrder, then by creation
  std::vector<Component*> pending_;     // created since the last frame began
  bool hasHoles_ = false;
  std::vector<std::unique_ptr<SceneObject>> graveyard_;
  Scene* previous_ = nullptr;
  static inline uint64_t revision_ = 0;
};

}  // namespace engine

#include "engine/core/SceneObject.h"

namespace engine {
template <class T>
T* Scene::FindComponent() const {
  for (const auto& root : roots_)
    if (T* found = root->GetComponentInChildren<T>()) return found;
  return nullptr;
}
}  // namespace engine
