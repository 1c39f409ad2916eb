#include "engine/core/Templates.h"

#include <fstream>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

std::unordered_map<std::string, std::shared_ptr<const nlohmann::json>>& Cache() {
  static std::unordered_map<std::string, std::shared_ptr<const nlohmann::json>> cache;
  return cache;
}

std::filesystem::path FileOf(const std::string& resourcePath) {
  return Paths::AssetsDir() / (resourcePath + ".json");
}

// A resource path names a file below assets/: no absolute paths, no way out of the folder.
bool IsSafeResourcePath(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
  size_t start = 0;
  while (start <= path.size()) {
    const size_t slash = path.find('/', start);
    const std::string step = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (step.empty() || step == "." || step == "..") return false;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return true;
}

constexpr int kMaxNesting = 16;  // templates inside templates, to catch a template that holds itself

class Builder final : public ReferenceResolver {
 public:
  explicit Builder(std::string file) : file_(std::move(file)) {}

  SceneObject* Build(const nlohmann::json& node, SceneObject* parent, int depth, const std::string& file) {
    if (!node.is_object()) throw TemplateError(file + ": an object node must be a JSON object");
    if (depth > kMaxNesting) throw TemplateError(file + ": templates nested too deeply (does one hold itself?)");

    const nlohmann::json* body = &node;
    std::shared_ptr<const nlohmann::json> nested;
    std::string bodyFile = file;
    if (auto it = node.find("template"); it != node.end()) {
      if (!it->is_string()) throw TemplateError(file + ": \"template\" must be a resource path");
      nested = Templates::Load(it->get<std::string>());
      keepAlive_.push_back(nested);
      body = nested.get();
      bodyFile = FileOf(it->get<std::string>()).string();
    }

    std::string name = "Object";
    if (auto it = node.find("name"); it != node.end() && it->is_string()) name = it->get<std::string>();
    else if (auto bodyName = body->find("name"); bodyName != body->end() && bodyName->is_string())
      name = bodyName->get<std::string>();

    SceneObject* object = SceneObject::Create(name, parent);
    if (!root_) root_ = object;
    const std::string where = file + ": " + Relative(object);

    // The node's own layout overrides that of the template it stands for.
    ApplyLayout(*body, *object, bodyFile + ": " + Relative(object));
    if (nested) ApplyLayout(node, *object, where);
    CheckNodeKeys(node, where, nested != nullptr);
    if (nested) CheckNodeKeys(*body, bodyFile + ": " + Relative(object), false);

    if (auto it = body->find("components"); it != body->end()) {
      if (!it->is_array()) throw TemplateError(where + ": \"components\" must be an array");
      for (const auto& entry : *it) AddComponent(entry, *object, bodyFile + ": " + Relative(object));
    }
    if (auto it = body->find("children"); it != body->end()) {
      if (!it->is_array()) throw TemplateError(where + ": \"children\" must be an array");
      for (const auto& child : *it) Build(child, object, depth + 1, bodyFile);
    }
    return object;
  }

  SceneObject* FindInTemplate(const std::string& path) const override { return root_ ? root_->Find(path) : nullptr; }
  void Defer(std::function<void()> resolve) override { deferred_.push_back(std::move(resolve)); }

  void ResolveReferences() {
    for (auto& resolve : deferred_) resolve();
    deferred_.clear();
  }

  void RunCreationSteps() {
    for (auto [object, component] : created_)
      if (component->IsAlive()) object->RunCreation(*component);
  }

  SceneObject* Root() const { return root_; }

 private:
  std::string Relative(const SceneObject* object) const {
    std::string path;
    for (const SceneObject* o = object; o && o != root_; o = o->Parent()) path = "/" + o->Name() + path;
    return root_ ? root_->Name() + path : object->Name();
  }

  static void CheckNodeKeys(const nlohmann::json& node, const std::string& where, bool isInstance) {
    static const char* const kLayout[] = {"name", "active", "anchorMin", "anchorMax", "anchoredPosition",
                                          "sizeDelta", "pivot", "rotation", "scale", "z"};
    for (const auto& [key, value] : node.items()) {
      bool known = std::find(std::begin(kLayout), std::end(kLayout), key) != std::end(kLayout);
      if (key == "template") known = true;
      if (!isInstance && (key == "components" || key == "children")) known = true;
      if (!known) throw TemplateError(where + ": unknown key \"" + key + "\"");
    }
  }

  static void ApplyLayout(const nlohmann::json& node, SceneObject& object, const std::string& where) {
    // Layout keys are read through the same field reader as components.
    struct Layout {
      bool active = true;
      Vector2 anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot;
      Vector3 rotation, scale;
      float z = 0;
      void Author(Fields& f) {
        f("active", active)("anchorMin", anchorMin)("anchorMax", anchorMax)("anchoredPosition", anchoredPosition);
        f("sizeDelta", sizeDelta)("pivot", pivot)("rotation", rotation)("scale", scale)("z", z);
      }
    };
    Transform& t = object.GetTransform();
    Layout layout{object.ActiveSelf(), t.AnchorMin(), t.AnchorMax(), t.AnchoredPosition(), t.SizeDelta(),
                  t.Pivot(), t.LocalEulerAngles(), t.LocalScale(), t.LocalPosition().z};
    Fields fields(node, nullptr, where);
    layout.Author(fields);
    t.SetAnchorMin(layout.anchorMin);
    t.SetAnchorMax(layout.anchorMax);
    t.SetSizeDelta(layout.sizeDelta);
    t.SetPivot(layout.pivot);
    t.SetAnchoredPosition(layout.anchoredPosition);
    if (node.contains("rotation")) t.SetLocalEulerAngles(layout.rotation);
    t.SetLocalScale(layout.scale);
    if (node.contains("z")) {
      const Vector3 p = t.LocalPosition();
      t.SetLocalPosition({p.x, p.y, layout.z});
    }
    if (!layout.active) object.SetActive(false);
  }

  void AddComponent(const nlohmann::json& entry, SceneObject& object, const std::string& where) {
    if (!entry.is_object()) throw TemplateError(where + ": a component must be a JSON object");
    auto type = entry.find("type");
    if (type == entry.end() || !type->is_string()) throw TemplateError(where + ": a component without \"type\"");
    const std::string typeName = type->get<std::string>();
    auto component = ComponentRegistry::Create(typeName);
    if (!component) throw TemplateError(where + ": unknown component type \"" + typeName + "\"");
    Component* raw = object.AttachDeferred(std::move(component));
    created_.emplace_back(&object, raw);
    Fields fields(entry, this, where + ": " + typeName);
    raw->Author(fields);
    fields.CheckUnknown({"type"});
  }

  std::string file_;
  SceneObject* root_ = nullptr;
  std::vector<std::function<void()>> deferred_;
  std::vector<std::pair<SceneObject*, Component*>> created_;
  std::vector<std::shared_ptr<const nlohmann::json>> keepAlive_;
};

}  // namespace

std::shared_ptr<const nlohmann::json> Templates::Load(const std::string& resourcePath) {
  if (!IsSafeResourcePath(resourcePath)) throw TemplateError("\"" + resourcePath + "\" is not a resource path");
  auto& cache = Cache();
  if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
  const auto file = FileOf(resourcePath);
  std::ifstream in(file, std::ios::binary);
  if (!in) throw TemplateError(file.string() + ": no such template");
  auto parsed = std::make_shared<nlohmann::json>(nlohmann::json::parse(in, nullptr, false));
  if (parsed->is_discarded()) throw TemplateError(file.string() + ": not valid JSON");
  cache[resourcePath] = parsed;
  return parsed;
}

bool Templates::Exists(const std::string& resourcePath) {
  return IsSafeResourcePath(resourcePath) && std::filesystem::is_regular_file(FileOf(resourcePath));
}

void Templates::ClearCache() { Cache().clear(); }

SceneObject* Templates::Instantiate(const std::string& resourcePath, SceneObject* parent) {
  Builder builder(resourcePath);
  try {
    const auto json = Load(resourcePath);
    builder.Build(*json, parent, 0, FileOf(resourcePath).string());
    builder.ResolveReferences();
  } catch (const std::exception& error) {
    Log::Error(std::string("cannot instantiate ") + resourcePath + ": " + error.what());
    SceneObject::Destroy(builder.Root());
    return nullptr;
  }
  builder.RunCreationSteps();
  return builder.Root();
}

}  // namespace engine
