/*
 * Turns resource paths into scene object trees, through two process-wide maps that share the same
 * keys: parsed JSON files and the plans read from them. Instantiate takes a plan from its map or
 * has it read on a miss, builds the tree into a TemplateBuild, and runs the creation steps last.
 * Errors up to that point are thrown as exceptions and become a log line and a null result.
 */
#include "engine/core/Templates.h"

#include <fstream>
#include <unordered_map>

#include "engine/assets/AssetFile.h"
#include "engine/base/Log.h"
#include "engine/core/Fields.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TemplateBuild.h"
#include "engine/core/TemplatePlan.h"

namespace engine {
namespace {

std::unordered_map<std::string, std::shared_ptr<const nlohmann::json>>& Cache() {
  static std::unordered_map<std::string, std::shared_ptr<const nlohmann::json>> cache;
  return cache;
}

// The extension is appended as text, so a dot in the name survives: "a.b" becomes "a.b.json".
std::filesystem::path FileOf(const std::string& resourcePath) { return Paths::AssetsDir() / (resourcePath + ".json"); }

// A resource path names a file below assets/: no absolute paths, no way out of the folder.
bool IsSafeResourcePath(const std::string& path) {
  // Joining an absolute path would replace the assets folder instead of extending it, hence the
  // refusal of a leading slash.
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
  size_t start = 0;
  // The <= gives a trailing slash one more pass: for "Pages/" start reaches 6, the size, and the
  // empty last step is refused.
  while (start <= path.size()) {
    const size_t slash = path.find('/', start);
    const std::string step = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (step.empty() || step == "." || step == "..") return false;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return true;
}

// Templates read into plans, by resource path; a template that cannot be read is read again
// (and fails again) at every attempt, since its files may still change.
std::unordered_map<std::string, std::shared_ptr<const TemplatePlan>>& Plans() {
  static std::unordered_map<std::string, std::shared_ptr<const TemplatePlan>> plans;
  return plans;
}

std::shared_ptr<const TemplatePlan> PlanOf(const std::string& resourcePath) {
  auto& plans = Plans();
  if (auto it = plans.find(resourcePath); it != plans.end()) return it->second;
  // Read throws before anything is stored, so a failure leaves no entry behind.
  auto plan = TemplatePlan::Read(resourcePath);
  plans.emplace(resourcePath, plan);
  return plan;
}

}  // namespace

std::shared_ptr<const nlohmann::json> Templates::Load(const std::string& resourcePath) {
  if (!IsSafeResourcePath(resourcePath)) throw TemplateError("\"" + resourcePath + "\" is not a resource path");
  auto& cache = Cache();
  if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
  const auto file = FileOf(resourcePath);
  if (!AssetFile::IsThere(file)) throw TemplateError(file.string() + ": no such template");
  if (const std::string problem = AssetFile::Problem(file); !problem.empty())
    throw TemplateError(file.string() + ": " + problem);
  std::ifstream in(file, std::ios::binary);
  if (!in) throw TemplateError(file.string() + ": cannot be opened");
  std::string text;
  in.seekg(0, std::ios::end);
  // tellg gives -1 on failure, which must not reach resize as a huge size; the stream check after
  // the read then reports it.
  if (const std::streamoff size = in.tellg(); size > 0) text.resize(static_cast<size_t>(size));
  in.seekg(0, std::ios::beg);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (!in) throw TemplateError(file.string() + ": cannot be read");
  auto parsed = std::make_shared<nlohmann::json>(JsonReader::Parse(text));
  if (parsed->is_discarded()) throw TemplateError(file.string() + ": not valid JSON");
  cache[resourcePath] = parsed;
  return parsed;
}

bool Templates::Exists(const std::string& resourcePath) {
  return IsSafeResourcePath(resourcePath) && std::filesystem::is_regular_file(FileOf(resourcePath));
}

// Both maps go together, since a plan left behind would keep serving the old files. Pointers
// already handed out stay valid.
void Templates::ClearCache() {
  Cache().clear();
  Plans().clear();
}

SceneObject* Templates::Instantiate(const std::string& resourcePath, SceneObject* parent) {
  TemplateBuild build;
  try {
    // Held for the whole build: a creation step may clear the cache.
    const std::shared_ptr<const TemplatePlan> plan = PlanOf(resourcePath);
    plan->Build(parent, build);
  } catch (const std::exception& error) {
    Log::Error(std::string("cannot instantiate ") + resourcePath + ": " + error.what());
    // The build is declared outside the try so that a half-built tree can still be reached and
    // destroyed here.
    SceneObject::Destroy(build.Root());
    return nullptr;
  }
  build.RunCreationSteps();
  return build.Root();
}

}  // namespace engine
