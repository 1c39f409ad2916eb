#pragma once
#include <utility>
#include <vector>

#include "engine/core/TemplateReference.h"

namespace engine {

class Component;
class SceneObject;

// One copy of a template being built: its objects in plan order, the components whose creation
// steps wait for the whole tree, and the references waiting for their objects.
class TemplateBuild {
 public:
  // Sets the field at slot to the object (or, for a component reference, its component: the one
  // the plan found, or when null the first of the field's type).
  using Assign = void (*)(void* slot, SceneObject& object, Component* component, const TemplateReference& reference);

  std::vector<SceneObject*> objects;
  std::vector<std::pair<SceneObject*, Component*>> created;

  SceneObject* Root() const { return objects.empty() ? nullptr : objects.front(); }
  void Pend(const TemplateReference& reference, void* slot, Assign assign) {
    pending_.push_back({&reference, slot, assign});
  }
  // Throws TemplateError for the first reference that cannot be set, as the template was read.
  void ResolveReferences();
  void RunCreationSteps();

 private:
  struct Pending {
    const TemplateReference* reference;
    void* slot;
    Assign assign;
  };
  std::vector<Pending> pending_;
};

}  // namespace engine
