#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldPlan.h"
#include "engine/core/TemplateReference.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class SceneObject;
class TemplateBuild;

// An object template read once into a flat list of what to build: its objects in tree order with
// the index of each one's parent, their rectangles, their components' types and converted fields,
// and the references between them already followed to plan indices. Building a copy creates the
// objects and replays the fields; it reads no JSON and looks up no name.
class TemplatePlan {
 public:
  // Reads the template at resourcePath with the templates nested in it; throws TemplateError with
  // the file, object and field of the first problem.
  static std::shared_ptr<const TemplatePlan> Read(const std::string& resourcePath);

  // Builds a copy under parent (a new scene root when null) into build: objects, fields and
  // references, without the creation steps. Throws TemplateError when a reference cannot be set;
  // what was built is then in build.
  void Build(SceneObject* parent, TemplateBuild& build) const;

  // A node's name, flag and rectangle as its template names them; a node standing for another
  // template is laid out twice, first as that template says, then as the node itself says.
  struct Layout {
    // A bit for each key the node names, in the order the reader declares the keys.
    enum : uint16_t {
      kActive = 1 << 0,
      kAnchorMin = 1 << 1,
      kAnchorMax = 1 << 2,
      kAnchoredPosition = 1 << 3,
      kSizeDelta = 1 << 4,
      kPivot = 1 << 5,
      kRotation = 1 << 6,
      kScale = 1 << 7,
      kZ = 1 << 8,
    };
    uint16_t named = 0;
    bool active = true;
    Vector2 anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot;
    Vector3 rotation, scale;
    float z = 0;
  };
  struct Object {
    std::string name;
    int32_t parent = -1;  // plan index; -1 for the root
    uint32_t firstComponent = 0, componentCount = 0, childCount = 0;
    uint8_t layoutCount = 0;
    Layout layouts[2];
  };
  struct ComponentEntry {
    const ComponentRegistry::Factory* factory = nullptr;
    FieldPlan fields;
  };

  const std::vector<Object>& Objects() const { return objects_; }

 private:
  friend class TemplateReader;
  std::vector<Object> objects_;
  std::vector<ComponentEntry> components_;
  std::vector<std::unique_ptr<TemplateReference>> references_;
};

}  // namespace engine
