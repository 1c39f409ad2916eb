#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/Object.h"
#include "engine/core/ComponentKind.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Scene;

// A node of the scene tree: a name, an active flag, a transform, ordered children and components.
// It is owned by its parent, or by the scene when it has none; nothing else owns it.
class SceneObject final : public Object {
 public:
  // Creates an object under parent, or as a new root of the current scene.
  static SceneObject* Create(std::string name, SceneObject* parent = nullptr);
  // Tears the object and its subtree down at once (disable, destroy hooks, routines stopped, weak
  // references emptied); the memory is released at the end of the frame.
  static void Destroy(SceneObject* object);

  explicit SceneObject(std::string name);
  ~SceneObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool IsBeingDestroyed() const { return !IsAlive(); }

  // Hierarchy. worldPositionStays keeps the world position, rotation, scale and rectangle size.
  SceneObject* Parent() const { return parent_; }
  void SetParent(SceneObject* parent, bool worldPositionStays = true);
  size_t ChildCount() const { return children_.size(); }
  SceneObject* Child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  int SiblingIndex() const;
  void SetSiblingIndex(int index);  // -1 or past the end: last
  // Makes room for this many children and components (templates know the counts beforehand).
  void Reserve(size_t children, size_t components);
  // A child path such as "Panel/Button"; "" is this object. Null when any step is missing.
  SceneObject* Find(std::string_view path) const;
  // "Root/Panel/Button", for messages.
  std::string PathName() const;

  // Components.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component), true);
    return raw;
  }
  // Adds without running the creation step yet (templates bind fields first).
  Component* AttachDeferred(std::unique_ptr<Component> component);
  void RunCreation(Component& component);

  template <class T>
  T* GetComponent() const {
    const uint64_t bit = KindBit<T>();
    if (bit == ComponentKind::kNone) {
      for (const auto& c : components_)
        if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
      return nullptr;
    }
    if (!HasComponentKind(bit)) return nullptr;
    for (size_t i = 0; i < components_.size(); ++i)
      if (ComponentIsKind(i, bit)) return Downcast<T>(components_[i].get());
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    ForEachComponent<T>([&](T& typed) { found.push_back(&typed); });
    return found;
  }
  // Calls visit for each component of type T, in order, without collecting them.
  template <class T, class Visit>
  void ForEachComponent(Visit&& visit) const {
    const uint64_t bit = KindBit<T>();
    if (bit == ComponentKind::kNone) {
      for (const auto& c : components_)
        if (auto* typed = dynamic_cast<T*>(c.get())) visit(*typed);
      return;
    }
    if (!HasComponentKind(bit)) return;
    for (size_t i = 0; i < components_.size(); ++i)
      if (ComponentIsKind(i, bit)) visit(*Downcast<T>(components_[i].get()));
  }
  // Whether any component is of the kind with this bit (see KindBit).
  bool HasComponentKind(uint64_t bit) const {
    if (!(objectKinds_.known & bit)) LearnObjectKind(bit);
    return (objectKinds_.is & bit) != 0;
  }
  // This object first, then its subtree in tree order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : children_)
      if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (T* found = o->GetComponent<T>()) return found;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

 private:
  friend class Scene;
  template <class T, class C>
  static T* Downcast(C* component) {
    if constexpr (std::is_base_of_v<C, T>)
      return static_cast<T*>(component);
    else
      return dynamic_cast<T*>(component);
  }
  bool ComponentIsKind(size_t index, uint64_t bit) const {
    KindMasks& masks = componentKinds_[index];
    if (!(masks.known & bit)) LearnComponentKind(index, bit);
    return (masks.is & bit) != 0;
  }
  void LearnComponentKind(size_t index, uint64_t bit) const;
  void LearnObjectKind(uint64_t bit) const;
  void Attach(std::unique_ptr<Component> component, bool runCreation);
  void UpdateActiveInHierarchy(bool parentActive);
  void TearDown();

  std::string name_;
  Transform transform_{*this};
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  // What is known of each component's kinds and of the object's (any of its components): a bit
  // in known says whether the same bit in is holds.
  struct KindMasks {
    uint64_t known = 0;
    uint64_t is = 0;
  };
  mutable std::vector<KindMasks> componentKinds_;
  mutable KindMasks objectKinds_;
};

}  // namespace engine
