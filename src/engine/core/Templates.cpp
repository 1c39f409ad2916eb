#include "engine/core/Templates.h"

#include <fstream>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

std::unordered_map<std::string, std::shared_ptr<const nlohmann::json>>& Cache() {
  static std::unordered_map<std::string, std::shared_ptr<const nlohmann::json>> cache;
  return cache;
}

std::filesystem::path FileOf(const std::string& resourcePath) { return Paths::AssetsDir() / (resourcePath + ".json"); }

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
  // Builds one node (and its subtree) from `file`. Messages name the place only when something is
  // wrong, so that building stays cheap.
  SceneObject* Build(const nlohmann::json& node, SceneObject* parent, int depth, const std::string& file) {
    if (!node.is_object()) throw TemplateError(file + ": an object node must be a JSON object");
    if (depth > kMaxNesting) throw TemplateError(file + ": templates nested too deeply (does one hold itself?)");

    const nlohmann::json* body = &node;
    const std::string* bodyFile = &file;
    if (auto it = node.find("template"); it != node.end()) {
      if (!it->is_string()) throw TemplateError(file + ": \"template\" must be a resource path");
      auto nested = Templates::Load(it->get<std::string>());
      keepAlive_.push_back(nested);
      body = nested.get();
      files_.push_back(std::make_unique<std::string>(FileOf(it->get<std::string>()).string()));
      bodyFile = files_.back().get();
    }

    const nlohmann::json* name = nullptr;
    if (auto own = node.find("name"); own != node.end())
      name = &*own;
    else if (auto authored = body->find("name"); authored != body->end())
      name = &*authored;
    SceneObject* object = SceneObject::Create(name && name->is_string() ? name->get<std::string>() : "Object", parent);
    if (!root_) root_ = object;
    // Paths inside a template are relative to that template's own root, nested ones included.
    SceneObject* const outerTemplateRoot = templateRoot_;
    if (body != &node || !templateRoot_) templateRoot_ = object;

    const bool isInstance = body != &node;
    try {
      // The node's own layout overrides that of the template it stands for.
      ApplyLayout(*body, *object, false);
      if (isInstance) ApplyLayout(node, *object, true);
    } catch (const TemplateError& error) {
      throw TemplateError(Where(isInstance ? file : *bodyFile, object) + ": " + error.what());
    }

    const auto components = body->find("components");
    const auto children = body->find("children");
    object->Reserve(children != body->end() ? children->size() : 0, components != body->end() ? components->size() : 0);
    if (components != body->end()) {
      if (!components->is_array()) throw TemplateError(Where(*bodyFile, object) + ": \"components\" must be an array");
      for (const auto& entry : *components) AddComponent(entry, *object, *bodyFile);
    }
    if (children != body->end()) {
      if (!children->is_array()) throw TemplateError(Where(*bodyFile, object) + ": \"children\" must be an array");
      for (const auto& child : *children) Build(child, object, depth + 1, *bodyFile);
    }
    templateRoot_ = outerTemplateRoot;
    return object;
  }

  SceneObject* FindInTemplate(const std::string& path) const override {
    return resolvingRoot_ ? resolvingRoot_->Find(path) : nullptr;
  }
  void Defer(std::function<void()> resolve) override {
    deferred_.push_back({std::move(resolve), current_, currentFile_, templateRoot_});
  }

  void ResolveReferences() {
    for (auto& entry : deferred_) {
      resolvingRoot_ = entry.templateRoot;
      try {
        entry.resolve();
      } catch (const TemplateError& error) {
        throw TemplateError(Where(*entry.file, entry.object) + ": " + error.what());
      }
    }
    deferred_.clear();
  }

  void RunCreationSteps() {
    for (auto [object, component] : created_)
      if (component->IsAlive()) object->RunCreation(*component);
  }

  SceneObject* Root() const { return root_; }

 private:
  struct Deferred {
    std::function<void()> resolve;
    const SceneObject* object;
    const std::string* file;
    SceneObject* templateRoot;  // paths in the entry are relative to it
  };

  std::string Where(const std::string& file, const SceneObject* object) const {
    std::string path;
    for (const SceneObject* o = object; o && o != root_; o = o->Parent()) path = "/" + o->Name() + path;
    return file + ": " + (root_ ? root_->Name() + path : object->Name());
  }

  // The node's name, flag and rectangle. A node standing for another template has no components or
  // children of its own: the template gives them.
  static void ApplyLayout(const nlohmann::json& node, SceneObject& object, bool isInstance) {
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
    Fields fields = isInstance ? Fields(node, nullptr, "node", {"name", "template"})
                               : Fields(node, nullptr, "node", {"name", "template", "components", "children"});
    const bool hasRotation = fields.Has("rotation"), hasZ = fields.Has("z");
    Layout layout{object.ActiveSelf(),
                  t.AnchorMin(),
                  t.AnchorMax(),
                  t.AnchoredPosition(),
                  t.SizeDelta(),
                  t.Pivot(),
                  hasRotation ? t.LocalEulerAngles() : Vector3{},
                  t.LocalScale(),
                  0};
    layout.Author(fields);
    fields.CheckUnknown();
    t.SetAnchorMin(layout.anchorMin);
    t.SetAnchorMax(layout.anchorMax);
    t.SetSizeDelta(layout.sizeDelta);
    t.SetPivot(layout.pivot);
    t.SetAnchoredPosition(layout.anchoredPosition);
    if (hasRotation) t.SetLocalEulerAngles(layout.rotation);
    t.SetLocalScale(layout.scale);
    if (hasZ) {
      const Vector3 p = t.LocalPosition();
      t.SetLocalPosition({p.x, p.y, layout.z});
    }
    if (!layout.active) object.SetActive(false);
  }

  void AddComponent(const nlohmann::json& entry, SceneObject& object, const std::string& file) {
    current_ = &object;
    currentFile_ = &file;
    if (!entry.is_object()) throw TemplateError(Where(file, &object) + ": a component must be a JSON object");
    auto type = entry.find("type");
    if (type == entry.end() || !type->is_string())
      throw TemplateError(Where(file, &object) + ": a component without \"type\"");
    const std::string& typeName = type->get_ref<const std::string&>();
    auto component = ComponentRegistry::Create(typeName);
    if (!component) throw TemplateError(Where(file, &object) + ": unknown component type \"" + typeName + "\"");
    Component* raw = object.AttachDeferred(std::move(component));
    created_.emplace_back(&object, raw);
    try {
      Fields fields(entry, this, typeName, {"type"});
      raw->Author(fields);
      fields.CheckUnknown();
    } catch (const TemplateError& error) {
      throw TemplateError(Where(file, &object) + ": " + error.what());
    }
  }

  SceneObject* root_ = nullptr;
  SceneObject* templateRoot_ = nullptr;   // root of the template whose body is being built
  SceneObject* resolvingRoot_ = nullptr;  // root for the reference being resolved
  const SceneObject* current_ = nullptr;
  const std::string* currentFile_ = nullptr;
  std::vector<Deferred> deferred_;
  std::vector<std::pair<SceneObject*, Component*>> created_;
  std::vector<std::shared_ptr<const nlohmann::json>> keepAlive_;
  std::vector<std::unique_ptr<std::string>> files_;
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
  Builder builder;
  try {
    const auto json = Load(resourcePath);
    const std::string file = FileOf(resourcePath).string();
    builder.Build(*json, parent, 0, file);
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
