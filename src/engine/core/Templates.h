#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class SceneObject;

// Object templates: JSON files under assets/, addressed by resource path ("Pages/MainMenu" is
// assets/Pages/MainMenu.json). A node has a name, an active flag, its layout rectangle, components
// and children. A component entry gives its registered type name under "type" (so no authored field
// may be called "type"), then its authored fields. A node may also stand for a whole other template
// ("template": "Board/LetterItem"), with its own name, flag and rectangle.
//
// A template is read on its first use into a TemplatePlan, kept by resource path until ClearCache
// (for files that changed, or another assets folder); every copy is built from the plan.
class Templates {
 public:
  // Builds the tree under parent (a new scene root when null), binds every field, then runs the
  // creation steps in tree order. On any error: logs it (file, object, field), builds nothing,
  // returns null. A template that cannot be read is tried again, and fails again, at each call.
  static SceneObject* Instantiate(const std::string& resourcePath, SceneObject* parent);
  static bool Exists(const std::string& resourcePath);
  // The parsed file, cached; throws TemplateError when it cannot be read.
  static std::shared_ptr<const nlohmann::json> Load(const std::string& resourcePath);
  // Forgets the parsed files and the plans, so the next use reads the files again.
  static void ClearCache();
};

}  // namespace engine
