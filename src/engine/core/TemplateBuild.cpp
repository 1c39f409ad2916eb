/*
 * Finishes a built template copy in two steps: it fills the fields that refer to other objects,
 * then runs the creation hooks. References have to come first, so that Awake finds them set and
 * the plan's component indexes still match.
 */
#include "engine/core/TemplateBuild.h"

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/SceneObject.h"

namespace engine {

void TemplateBuild::ResolveReferences() {
  for (const Pending& entry : pending_) {
    const TemplateReference& reference = *entry.reference;
    switch (reference.state) {
      case TemplateReference::State::Resolved: {
        SceneObject& object = *objects[static_cast<size_t>(reference.object)];
        Component* component =
            reference.component < 0 ? nullptr : object.Components()[static_cast<size_t>(reference.component)].get();
        entry.assign(entry.slot, object, component, reference);
        break;
      }
      case TemplateReference::State::ByPath: {
        // Such a path climbs above the template's root, so it can be followed only now that the
        // copy has its parent.
        SceneObject* object = objects[static_cast<size_t>(reference.from)]->Find(reference.path);
        if (!object) throw TemplateError(reference.missingObject);
        entry.assign(entry.slot, *object, nullptr, reference);
        break;
      }
      case TemplateReference::State::NoObject:
        throw TemplateError(reference.missingObject);
      case TemplateReference::State::NoComponent:
        throw TemplateError(reference.missingComponent);
    }
  }
  pending_.clear();
}

void TemplateBuild::RunCreationSteps() {
  for (auto [object, component] : created)
    if (component->IsAlive()) object->RunCreation(*component);
}

}  // namespace engine
