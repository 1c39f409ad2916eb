#pragma once
#include <cstdint>
#include <string>

namespace engine {

class Component;

// A field's reference to an object inside a template: a path from the root of the template that
// holds it. Once the whole template is read, the path is followed in the plan, so that building a
// copy only indexes its objects.
struct TemplateReference {
  enum class State : uint8_t {
    Resolved,     // object (and component) found in the plan
    ByPath,       // the path leaves the template ("..": the parent it is built under): followed per copy
    NoObject,     // the path leads nowhere: building fails with missingObject
    NoComponent,  // the object lacks a component of the field's type: building fails with missingComponent
  };
  using KindProbe = bool (*)(const Component&);

  std::string path;
  int32_t from = 0;            // the plan object the path starts at
  KindProbe isKind = nullptr;  // set for references to components
  State state = State::ByPath;
  int32_t object = -1;     // Resolved: the plan object
  int32_t component = -1;  // Resolved, for a component: its place among the object's components
  std::string missingObject, missingComponent;
};

// Collects the references of a template while it is read.
class ReferenceCollector {
 public:
  virtual ~ReferenceCollector() = default;
  virtual TemplateReference& Collect(std::string path, TemplateReference::KindProbe isKind, const std::string& where,
                                     const std::string& field) = 0;
};

}  // namespace engine
