/*
 * Owns the root objects and drives their components through each frame. New components wait in a
 * pending list until RunUpdates merges them, and unregistered ones leave a null hole until the
 * next merge, so the update list keeps its positions while hooks run. RunLateUpdates walks the
 * list as RunUpdates left it and so has to come after it. Destroyed objects sit in a graveyard
 * until ReleaseDestroyed, which keeps pointers to them usable for the rest of the frame.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <cassert>
#include <exception>

#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"

namespace engine {
namespace {
Scene* current = nullptr;
constexpr size_t kNoSlot = static_cast<size_t>(-1);
}  // namespace

// Scenes nest: the newest becomes current and its destructor restores the one before, so they must
// be destroyed in reverse order of creation.
Scene::Scene() : previous_(current) { current = this; }

// Runs while this scene is still current, because Destroy and TearDown reach it through Current().
// Taking the last root anew on each pass also covers roots that destroy hooks add.
Scene::~Scene() {
  while (!roots_.empty()) SceneObject::Destroy(roots_.back().get());
  graveyard_.clear();
  current = previous_;
}

Scene& Scene::Current() {
  assert(current && "no engine is running");
  return *current;
}

// Only the first living root with the name is searched: for "A/B/C" that root gets "B/C", and a
// second root named "A" is not tried when the rest is missing.
SceneObject* Scene::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (const auto& root : roots_)
    if (root->Name() == rootName && root->IsAlive())
      return slash == std::string_view::npos ? root.get() : root->Find(path.substr(slash + 1));
  return nullptr;
}

void Scene::KeepOnLoad(SceneObject* root) {
  if (root && std::find(kept_.begin(), kept_.end(), root) == kept_.end()) kept_.push_back(root);
}

void Scene::LoadScene(const std::string& name) {
  // Destroy hooks can change roots_, so the doomed roots are listed first. One that a hook has
  // already destroyed still has its memory in the graveyard, and Destroy skips it.
  std::vector<SceneObject*> doomed;
  for (const auto& root : roots_)
    if (std::find(kept_.begin(), kept_.end(), root.get()) == kept_.end()) doomed.push_back(root.get());
  for (SceneObject* root : doomed) SceneObject::Destroy(root);
  Templates::Instantiate("Scenes/" + name, nullptr);
  sceneLoaded.Invoke();
}

void Scene::AdoptRoot(std::unique_ptr<SceneObject> root, int index) {
  Touch();
  root->parent_ = nullptr;
  if (index < 0 || static_cast<size_t>(index) >= roots_.size())
    roots_.push_back(std::move(root));
  else
    roots_.insert(roots_.begin() + index, std::move(root));
}

std::unique_ptr<SceneObject> Scene::ReleaseRoot(SceneObject* root) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == root; });
  if (it == roots_.end()) return nullptr;
  Touch();
  auto owned = std::move(*it);
  roots_.erase(it);
  // A root that leaves the list, destroyed or given a parent, loses its keep mark, so kept_ holds
  // no pointer to an object that is no longer a root.
  std::erase(kept_, root);
  return owned;
}

int Scene::RootIndex(const SceneObject* root) const {
  for (size_t i = 0; i < roots_.size(); ++i)
    if (roots_[i].get() == root) return static_cast<int>(i);
  return -1;
}

// The index counts the roots without the moved one: in A, B, C, moving A to 1 gives B, A, C.
// ReleaseRoot drops the keep mark, so it is noted before and put back after.
void Scene::SetRootIndex(SceneObject* root, int index) {
  const bool kept = std::find(kept_.begin(), kept_.end(), root) != kept_.end();
  auto owned = ReleaseRoot(root);
  if (!owned) return;
  AdoptRoot(std::move(owned), index);
  if (kept) kept_.push_back(root);
}

void Scene::Register(Component* component) {
  component->pendingSlot_ = pending_.size();
  pending_.push_back(component);
}

void Scene::Unregister(Component* component) {
  if (component->updateSlot_ != kNoSlot) {
    if (component->updateSlot_ < updatables_.size() && updatables_[component->updateSlot_] == component) {
      // Erasing here would shift the entries under a running update loop; the hole is closed by
      // the next MergePending.
      updatables_[component->updateSlot_] = nullptr;
      hasHoles_ = true;
    }
    component->updateSlot_ = kNoSlot;
    return;
  }
  if (component->pendingSlot_ < pending_.size() && pending_[component->pendingSlot_] == component)
    pending_[component->pendingSlot_] = nullptr;
  component->pendingSlot_ = kNoSlot;
}

void Scene::Bury(std::unique_ptr<SceneObject> object) { graveyard_.push_back(std::move(object)); }

void Scene::MergePending() {
  if (hasHoles_) {
    std::erase(updatables_, nullptr);
    hasHoles_ = false;
  }
  if (!pending_.empty()) {
    const size_t firstNew = updatables_.size();
    for (Component* component : pending_)
      if (component) {
        component->pendingSlot_ = kNoSlot;
        updatables_.push_back(component);
      }
    pending_.clear();
    // Components rarely ask for another order; keep the common case a plain append.
    const bool ordered = std::all_of(updatables_.begin() + static_cast<std::ptrdiff_t>(firstNew), updatables_.end(),
                                     [](const Component* c) { return c->UpdateOrder() == 0; }) &&
                         (firstNew == 0 || updatables_[firstNew - 1]->UpdateOrder() <= 0);
    // A stable sort keeps creation order among equals: orders 0, 0 joined by 0, -1 become -1, 0,
    // 0, 0.
    if (!ordered)
      std::stable_sort(updatables_.begin(), updatables_.end(),
                       [](const Component* a, const Component* b) { return a->UpdateOrder() < b->UpdateOrder(); });
  }
  // Closing holes and sorting both move entries, so each slot is written again; Unregister finds
  // components by it.
  for (size_t i = 0; i < updatables_.size(); ++i) updatables_[i]->updateSlot_ = i;
}

void Scene::RunUpdates() {
  MergePending();
  const size_t count = updatables_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* component = updatables_[i];
    if (!component || !component->IsActiveAndEnabled()) continue;
    if (!component->started_) {
      // Set before the hook, so Start is not run again even if it disables the component.
      component->started_ = true;
      component->RunHook(&Component::Start, "Start");
      // Start may have disabled, deactivated or unregistered the component; then its Update is
      // skipped.
      if (updatables_[i] != component || !component->IsActiveAndEnabled()) continue;
    }
    component->RunHook(&Component::Update, "Update");
  }
}

void Scene::RunLateUpdates() {
  const size_t count = updatables_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* component = updatables_[i];
    if (component && component->started_ && component->IsActiveAndEnabled())
      component->RunHook(&Component::LateUpdate, "LateUpdate");
  }
}

void Scene::ReleaseDestroyed() { graveyard_.clear(); }

}  // namespace engine
