#include "engine/core/TemplatePlan.h"

#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TemplateBuild.h"
#include "engine/core/Templates.h"

namespace engine {
namespace {
constexpr int kMaxNesting = 16;  // templates inside templates, to catch a template that holds itself

std::string FileOf(const std::string& resourcePath) { return (Paths::AssetsDir() / (resourcePath + ".json")).string(); }

// The layout keys of a node, read through the same field reader as components.
struct LayoutFields {
  bool active = true;
  Vector2 anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot;
  Vector3 rotation, scale;
  float z = 0;
  void Author(Fields& f) {
    f("active", active)("anchorMin", anchorMin)("anchorMax", anchorMax)("anchoredPosition", anchoredPosition);
    f("sizeDelta", sizeDelta)("pivot", pivot)("rotation", rotation)("scale", scale)("z", z);
  }
};

void ApplyLayout(const TemplatePlan::Layout& layout, SceneObject& object) {
  using L = TemplatePlan::Layout;
  Transform& t = object.GetTransform();
  if (layout.named & L::kAnchorMin) t.SetAnchorMin(layout.anchorMin);
  if (layout.named & L::kAnchorMax) t.SetAnchorMax(layout.anchorMax);
  if (layout.named & L::kSizeDelta) t.SetSizeDelta(layout.sizeDelta);
  if (layout.named & L::kPivot) t.SetPivot(layout.pivot);
  if (layout.named & L::kAnchoredPosition) t.SetAnchoredPosition(layout.anchoredPosition);
  if (layout.named & L::kRotation) t.SetLocalEulerAngles(layout.rotation);
  if (layout.named & L::kScale) t.SetLocalScale(layout.scale);
  if (layout.named & L::kZ) {
    // Through the local position, as a script would set it, once the rectangle is in place.
    const Vector3 p = t.LocalPosition();
    t.SetLocalPosition({p.x, p.y, layout.z});
  }
  // A node that stands for another template cannot make active what that template made inactive.
  if ((layout.named & L::kActive) && !layout.active) object.SetActive(false);
}

}  // namespace

// Reads a template into a plan, node by node in the order the copies are built, so that every
// problem is found, and named, in the same order as when building.
class TemplateReader final : public ReferenceCollector {
 public:
  explicit TemplateReader(TemplatePlan& plan) : plan_(plan) {}

  void ReadNode(const nlohmann::json& node, int32_t parent, int depth, const std::string& file) {
    if (!node.is_object()) throw TemplateError(file + ": an object node must be a JSON object");
    if (depth > kMaxNesting) throw TemplateError(file + ": templates nested too deeply (does one hold itself?)");

    const nlohmann::json* body = &node;
    const std::string* bodyFile = &file;
    if (auto it = node.find("template"); it != node.end()) {
      if (!it->is_string()) throw TemplateError(file + ": \"template\" must be a resource path");
      auto nested = Templates::Load(it->get<std::string>());
      keepAlive_.push_back(nested);
      body = nested.get();
      files_.push_back(std::make_unique<std::string>(FileOf(it->get<std::string>())));
      bodyFile = files_.back().get();
    }

    const nlohmann::json* name = nullptr;
    if (auto own = node.find("name"); own != node.end())
      name = &*own;
    else if (auto authored = body->find("name"); authored != body->end())
      name = &*authored;
    const auto index = static_cast<int32_t>(plan_.objects_.size());
    plan_.objects_.emplace_back();
    plan_.objects_.back().name = name && name->is_string() ? name->get<std::string>() : "Object";
    plan_.objects_.back().parent = parent;
    firstChild_.push_back(kMissing);
    lastChild_.push_back(kMissing);
    nextSibling_.push_back(kMissing);
    if (parent >= 0) {
      const auto p = static_cast<size_t>(parent);
      ++plan_.objects_[p].childCount;
      if (lastChild_[p] == kMissing)
        firstChild_[p] = index;
      else
        nextSibling_[static_cast<size_t>(lastChild_[p])] = index;
      lastChild_[p] = index;
    }
    // Paths inside a template are relative to that template's own root, nested ones included.
    const int32_t outerTemplateRoot = templateRoot_;
    const bool isInstance = body != &node;
    if (isInstance || templateRoot_ < 0) templateRoot_ = index;

    try {
      // The node's own layout overrides that of the template it stands for.
      ReadLayout(*body, false, Object(index).layouts[Object(index).layoutCount++]);
      if (isInstance) ReadLayout(node, true, Object(index).layouts[Object(index).layoutCount++]);
    } catch (const TemplateError& error) {
      throw TemplateError(Where(isInstance ? file : *bodyFile, index) + ": " + error.what());
    }

    Object(index).firstComponent = static_cast<uint32_t>(plan_.components_.size());
    if (const auto components = body->find("components"); components != body->end()) {
      if (!components->is_array()) throw TemplateError(Where(*bodyFile, index) + ": \"components\" must be an array");
      for (const auto& entry : *components) ReadComponent(entry, index, *bodyFile);
    }
    if (const auto children = body->find("children"); children != body->end()) {
      if (!children->is_array()) throw TemplateError(Where(*bodyFile, index) + ": \"children\" must be an array");
      for (const auto& child : *children) ReadNode(child, index, depth + 1, *bodyFile);
    }
    templateRoot_ = outerTemplateRoot;
  }

  TemplateReference& Collect(std::string path, TemplateReference::KindProbe isKind, const std::string& where,
                             const std::string& field) override {
    auto reference = std::make_unique<TemplateReference>();
    reference->path = std::move(path);
    reference->from = templateRoot_;
    reference->isKind = isKind;
    const std::string place = Where(*currentFile_, current_) + ": " + where + "." + field + ": ";
    reference->missingObject = place + "no object at path \"" + reference->path + "\"";
    reference->missingComponent =
        place + "the object at \"" + reference->path + "\" has no component of the field's type";
    plan_.references_.push_back(std::move(reference));
    return *plan_.references_.back();
  }

  // Follows every path in the finished tree, as SceneObject::Find would in a copy.
  void ResolveReferences() {
    for (const auto& reference : plan_.references_) {
      const int32_t found = Follow(reference->from, reference->path);
      if (found == kLeaves) continue;  // stays ByPath
      if (found < 0) {
        reference->state = TemplateReference::State::NoObject;
        continue;
      }
      reference->object = found;
      reference->state = TemplateReference::State::Resolved;
      if (!reference->isKind) continue;
      const TemplatePlan::Object& object = Object(found);
      reference->state = TemplateReference::State::NoComponent;
      for (uint32_t c = 0; c < object.componentCount; ++c)
        if (reference->isKind(*kinds_[object.firstComponent + c])) {
          reference->component = static_cast<int32_t>(c);
          reference->state = TemplateReference::State::Resolved;
          break;
        }
    }
  }

 private:
  static constexpr int32_t kMissing = -1;
  static constexpr int32_t kLeaves = -2;  // the path climbs out of the template

  TemplatePlan::Object& Object(int32_t index) { return plan_.objects_[static_cast<size_t>(index)]; }

  int32_t Follow(int32_t at, std::string_view path) const {
    while (!path.empty()) {
      const size_t slash = path.find('/');
      const std::string_view step = path.substr(0, slash);
      path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
      if (step.empty() || step == ".") continue;
      if (step == "..") {
        at = plan_.objects_[static_cast<size_t>(at)].parent;
        if (at < 0) return kLeaves;
        continue;
      }
      int32_t next = kMissing;
      for (int32_t child = firstChild_[static_cast<size_t>(at)]; child != kMissing;
           child = nextSibling_[static_cast<size_t>(child)])
        if (plan_.objects_[static_cast<size_t>(child)].name == step) {
          next = child;
          break;
        }
      if (next == kMissing) return kMissing;
      at = next;
    }
    return at;
  }

  std::string Where(const std::string& file, int32_t index) const {
    std::string path;
    for (int32_t o = index; o > 0; o = plan_.objects_[static_cast<size_t>(o)].parent)
      path = "/" + plan_.objects_[static_cast<size_t>(o)].name + path;
    return file + ": " + plan_.objects_.front().name + path;
  }

  // The node's name, flag and rectangle. A node standing for another template has no components or
  // children of its own: the template gives them.
  static void ReadLayout(const nlohmann::json& node, bool isInstance, TemplatePlan::Layout& layout) {
    LayoutFields fields;
    FieldPlan plan;
    const auto read = [&](std::initializer_list<const char*> reserved) {
      Fields reading(node, plan, nullptr, "node", reserved);
      fields.Author(reading);
      reading.Finish();
    };
    if (isInstance)
      read({"name", "template"});
    else
      read({"name", "template", "components", "children"});
    Fields replaying(plan, nullptr);
    fields.Author(replaying);
    // The declaration lists the keys in the order of the layout's bits.
    for (const FieldPlan::Entry& entry : plan.entries) layout.named |= static_cast<uint16_t>(1u << entry.index);
    layout.active = fields.active;
    layout.anchorMin = fields.anchorMin;
    layout.anchorMax = fields.anchorMax;
    layout.anchoredPosition = fields.anchoredPosition;
    layout.sizeDelta = fields.sizeDelta;
    layout.pivot = fields.pivot;
    layout.rotation = fields.rotation;
    layout.scale = fields.scale;
    layout.z = fields.z;
  }

  void ReadComponent(const nlohmann::json& entry, int32_t object, const std::string& file) {
    current_ = object;
    currentFile_ = &file;
    if (!entry.is_object()) throw TemplateError(Where(file, object) + ": a component must be a JSON object");
    auto type = entry.find("type");
    if (type == entry.end() || !type->is_string())
      throw TemplateError(Where(file, object) + ": a component without \"type\"");
    const std::string& typeName = type->get_ref<const std::string&>();
    const ComponentRegistry::Factory* factory = ComponentRegistry::Find(typeName);
    if (!factory) throw TemplateError(Where(file, object) + ": unknown component type \"" + typeName + "\"");
    Component& prototype = PrototypeOf(factory);
    kinds_.push_back(&prototype);
    ++Object(object).componentCount;
    plan_.components_.push_back({factory, {}});
    try {
      Fields fields(entry, plan_.components_.back().fields, this, typeName, {"type"});
      prototype.Author(fields);
      fields.Finish();
    } catch (const TemplateError& error) {
      throw TemplateError(Where(file, object) + ": " + error.what());
    }
  }

  // An instance of the type that is never attached: its declaration is walked, and references to
  // components are checked against its type. One serves every component of the type.
  Component& PrototypeOf(const ComponentRegistry::Factory* factory) {
    for (const auto& [made, prototype] : prototypes_)
      if (made == factory) return *prototype;
    prototypes_.emplace_back(factory, (*factory)());
    return *prototypes_.back().second;
  }

  TemplatePlan& plan_;
  int32_t templateRoot_ = -1;  // root of the template whose body is being read
  int32_t current_ = 0;        // the object whose component is being read
  const std::string* currentFile_ = nullptr;
  // The tree by plan index, for following paths: each object's first and last child, its next sibling.
  std::vector<int32_t> firstChild_, lastChild_, nextSibling_;
  std::vector<std::pair<const ComponentRegistry::Factory*, std::unique_ptr<Component>>> prototypes_;
  std::vector<const Component*> kinds_;  // by plan component: an instance of its type
  std::vector<std::shared_ptr<const nlohmann::json>> keepAlive_;
  std::vector<std::unique_ptr<std::string>> files_;
};

std::shared_ptr<const TemplatePlan> TemplatePlan::Read(const std::string& resourcePath) {
  auto plan = std::make_shared<TemplatePlan>();
  TemplateReader reader(*plan);
  const auto json = Templates::Load(resourcePath);
  reader.ReadNode(*json, -1, 0, FileOf(resourcePath));
  reader.ResolveReferences();
  return plan;
}

void TemplatePlan::Build(SceneObject* parent, TemplateBuild& build) const {
  build.objects.assign(objects_.size(), nullptr);
  build.created.reserve(components_.size());
  for (size_t i = 0; i < objects_.size(); ++i) {
    const Object& node = objects_[i];
    SceneObject* object =
        SceneObject::Create(node.name, node.parent < 0 ? parent : build.objects[static_cast<size_t>(node.parent)]);
    build.objects[i] = object;
    for (uint8_t l = 0; l < node.layoutCount; ++l) ApplyLayout(node.layouts[l], *object);
    object->Reserve(node.childCount, node.componentCount);
    for (uint32_t c = node.firstComponent; c < node.firstComponent + node.componentCount; ++c) {
      const ComponentEntry& entry = components_[c];
      Component* component = object->AttachDeferred((*entry.factory)());
      build.created.emplace_back(object, component);
      Fields replaying(entry.fields, &build);
      component->Author(replaying);
    }
  }
  build.ResolveReferences();
}

}  // namespace engine
