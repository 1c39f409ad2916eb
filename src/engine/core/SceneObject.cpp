/*
 * Maintains the object tree and runs the life cycle of the components on it. Create hands
 * ownership to the parent or the current scene; Destroy first tears the whole subtree down, then
 * detaches the object and moves it to the scene's graveyard. Activity flows from parent to child,
 * and a per-component flag pairs each OnEnable with one OnDisable. Hooks may change the tree while
 * it is being walked, so the loops here go by index or over a copied list, and flags are set
 * before the hook they guard.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace engine {

SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
  auto object = std::make_unique<SceneObject>(std::move(name));
  SceneObject* raw = object.get();
  if (parent) {
    raw->parent_ = parent;
    // Taken from the parent so that components added under an inactive object get no OnEnable
    // until it becomes active.
    raw->activeInHierarchy_ = parent->activeInHierarchy_;
    parent->children_.push_back(std::move(object));
    Scene::Touch();
  } else {
    Scene::Current().AdoptRoot(std::move(object));
  }
  return raw;
}

// Does nothing for null or an object already torn down. The parent is read after TearDown, since a
// hook may have moved the object in the meantime.
void SceneObject::Destroy(SceneObject* object) {
  if (!object || !object->IsAlive()) return;
  object->TearDown();
  std::unique_ptr<SceneObject> owned;
  if (SceneObject* parent = object->parent_) {
    auto& siblings = parent->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == object; });
    if (it == siblings.end()) return;
    owned = std::move(*it);
    siblings.erase(it);
    owned->parent_ = nullptr;
  } else {
    owned = Scene::Current().ReleaseRoot(object);
  }
  if (owned) Scene::Current().Bury(std::move(owned));
}

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

SceneObject::~SceneObject() {
  // Covers an object deleted without passing through Destroy, such as a child still alive when its
  // parent is freed.
  if (IsAlive()) TearDown();
}

// Works from the top down: every OnDisable of this object comes before its first OnDestroy, and
// children follow after both. The object's own token is dropped last, so it still counts as alive
// while its hooks run.
void SceneObject::TearDown() {
  Scene::Touch();
  const bool wasActive = activeInHierarchy_;
  activeInHierarchy_ = false;
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& component = *components_[i];
    component.StopAllRoutines();
    // Only a component that was told OnEnable is told OnDisable; one that was disabled or never
    // awoken is passed over.
    if (wasActive && component.enableNotified_) {
      component.enableNotified_ = false;
      component.RunHook(&Component::OnDisable, "OnDisable");
    }
  }
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& component = *components_[i];
    if (!component.IsAlive()) continue;
    component.RunHook(&Component::OnDestroy, "OnDestroy");
    Scene::Current().Unregister(&component);
    component.DropToken();
  }
  // Hooks may add, move or destroy children, so the walk uses a copy of the list and skips those
  // already torn down.
  std::vector<SceneObject*> children;
  for (const auto& child : children_) children.push_back(child.get());
  for (SceneObject* child : children)
    if (child->IsAlive()) child->TearDown();
  DropToken();
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active || !IsAlive()) return;
  activeSelf_ = active;
  // Under an inactive parent only the object's own flag changes; the effective state stays false
  // and no hook runs until the parent becomes active.
  UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::UpdateActiveInHierarchy(bool parentActive) {
  const bool now = parentActive && activeSelf_;
  // Children depend on this object's effective state alone, so when that is unchanged the whole
  // subtree can be skipped.
  if (now == activeInHierarchy_) return;
  Scene::Touch();
  activeInHierarchy_ = now;
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& component = *components_[i];
    if (now) {
      // A component not yet awoken is left out, because RunCreation sends its OnEnable after
      // Awake.
      if (component.enabled_ && component.awoken_ && !component.enableNotified_) {
        component.enableNotified_ = true;
        component.RunHook(&Component::OnEnable, "OnEnable");
      }
    } else {
      // Deactivating an object ends the routines its components host.
      component.StopAllRoutines();
      if (component.enableNotified_) {
        component.enableNotified_ = false;
        component.RunHook(&Component::OnDisable, "OnDisable");
      }
    }
    if (activeInHierarchy_ != now) return;  // a hook changed it again; that call finished the walk
  }
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy(activeInHierarchy_);
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
  if (parent == parent_ || !IsAlive()) return;
  // Walking up from the new parent finds this object if the move would close a loop, which would
  // cut the subtree off from the scene.
  for (const SceneObject* p = parent; p; p = p->parent_)
    if (p == this) {
      Log::Error("cannot make " + PathName() + " a child of its own descendant " + parent->PathName());
      return;
    }
  // Read before parent_ changes, because world values are worked out through the parent.
  const Vector3 worldPosition = transform_.Position();
  const Quaternion worldRotation = transform_.Rotation();
  const Vector3 worldScale = transform_.LossyScale();
  const Vector2 size = transform_.Size();

  std::unique_ptr<SceneObject> self;
  if (parent_) {
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == this; });
    self = std::move(*it);
    siblings.erase(it);
  } else {
    self = Scene::Current().ReleaseRoot(this);
  }
  parent_ = parent;
  transform_.Invalidate();
  if (parent)
    parent->children_.push_back(std::move(self));
  else
    Scene::Current().AdoptRoot(std::move(self));

  if (worldPositionStays) {
    const Vector3 parentScale = parent ? parent->transform_.LossyScale() : Vector3::One();
    // World scale 2 under a parent scale of 4 gives local scale 0.5. Under a parent scale of 0 no
    // local value could restore it, so the world value is used as it is.
    auto divide = [](float a, float b) { return b == 0.0f ? a : a / b; };
    transform_.SetLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                              divide(worldScale.z, parentScale.z)});
    transform_.SetRotation(worldRotation);
    const Vector2 parentSize = parent ? parent->transform_.Size() : Vector2{};
    // The anchors' span already contributes a share of the parent's size, so only the rest is
    // stored: size 100 with anchors 0 to 1 in a parent of 300 gives -200.
    transform_.SetSizeDelta(size - Vector2::Scale(transform_.AnchorMax() - transform_.AnchorMin(), parentSize));
    transform_.SetPosition(worldPosition);
  }
  // Comes last, so that OnEnable and OnDisable hooks see the object in its new place.
  UpdateActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
}

int SceneObject::SiblingIndex() const {
  if (!parent_) return Scene::Current().RootIndex(this);
  const auto& siblings = parent_->children_;
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return -1;
}

// The target counts the siblings without this object: in A, B, C, moving A to 1 gives B, A, C.
void SceneObject::SetSiblingIndex(int index) {
  if (!parent_) {
    Scene::Current().SetRootIndex(this, index);
    return;
  }
  auto& siblings = parent_->children_;
  const int current = SiblingIndex();
  if (current < 0) return;
  auto self = std::move(siblings[static_cast<size_t>(current)]);
  siblings.erase(siblings.begin() + current);
  const size_t target =
      (index < 0 || static_cast<size_t>(index) > siblings.size()) ? siblings.size() : static_cast<size_t>(index);
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(target), std::move(self));
  Scene::Touch();
}

// Empty steps and "." are skipped, so "Panel//Button" equals "Panel/Button"; ".." from a root
// gives null. Among children of equal name the first is taken, with no return to the others if a
// later step fails.
SceneObject* SceneObject::Find(std::string_view path) const {
  const SceneObject* at = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (step.empty() || step == ".") continue;
    const SceneObject* next = nullptr;
    if (step == "..") {
      next = at->parent_;
    } else {
      for (const auto& child : at->children_)
        if (child->name_ == step) {
          next = child.get();
          break;
        }
    }
    if (!next) return nullptr;
    at = next;
  }
  return const_cast<SceneObject*>(at);
}

std::string SceneObject::PathName() const { return parent_ ? parent_->PathName() + "/" + name_ : name_; }

void SceneObject::Reserve(size_t children, size_t components) {
  children_.reserve(children);
  components_.reserve(components);
  componentKinds_.reserve(components);
}

// The caller must call RunCreation later; until then the component gets neither Awake nor
// OnEnable.
Component* SceneObject::AttachDeferred(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  Attach(std::move(component), false);
  return raw;
}

void SceneObject::Attach(std::unique_ptr<Component> component, bool runCreation) {
  Component* raw = component.get();
  raw->owner_ = this;
  components_.push_back(std::move(component));
  // componentKinds_ runs parallel to components_, and both must grow together because they share
  // an index.
  componentKinds_.emplace_back();
  // With known 0b11 and is 0b01, known becomes 0b01, so the kind noted as absent is looked up
  // again on the next query.
  objectKinds_.known &= objectKinds_.is;  // a kind found stays found; one missing may come now
  Scene::Current().Register(raw);
  Scene::Touch();
  if (runCreation) RunCreation(*raw);
}

// Awake runs once, even on an inactive object, while OnEnable waits for activity. Awake may itself
// activate the object and so trigger OnEnable, hence the second look at enableNotified_.
void SceneObject::RunCreation(Component& component) {
  if (component.awoken_ || !component.IsAlive()) return;
  component.awoken_ = true;
  component.RunHook(&Component::Awake, "Awake");
  if (component.IsAlive() && activeInHierarchy_ && component.enabled_ && !component.enableNotified_) {
    component.enableNotified_ = true;
    component.RunHook(&Component::OnEnable, "OnEnable");
  }
}

}  // namespace engine

namespace engine {
void SceneObject::LearnComponentKind(size_t index, uint64_t bit) const {
  KindMasks& masks = componentKinds_[index];
  masks.known |= bit;
  if (ComponentKind::Is(*components_[index], bit)) masks.is |= bit;
}

// Stops at the first match, so later components may stay unlearned for this bit. An object without
// components is recorded as not having the kind.
void SceneObject::LearnObjectKind(uint64_t bit) const {
  bool any = false;
  for (size_t i = 0; i < components_.size() && !any; ++i) any = ComponentIsKind(i, bit);
  objectKinds_.known |= bit;
  if (any) objectKinds_.is |= bit;
}
}  // namespace engine
