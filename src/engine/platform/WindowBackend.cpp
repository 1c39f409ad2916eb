#include "engine/platform/WindowBackend.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr const char* kModuleName = "tavro_window.so";

WindowBackendFactory& Factory() {
  static WindowBackendFactory factory = nullptr;
  return factory;
}

// Beside the program first (a build folder, or a bundle unpacked anywhere), then where an install
// puts it, seen from the program's folder (games/ -> ../lib/tavro), so a moved tree finds its own.
std::vector<std::filesystem::path> ModuleCandidates() {
  std::vector<std::filesystem::path> candidates;
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return candidates;
  candidates.push_back(program.parent_path() / kModuleName);
#ifdef TAVRO_MODULE_FROM_BINARY
  candidates.push_back((program.parent_path() / TAVRO_MODULE_FROM_BINARY / kModuleName).lexically_normal());
#endif
  return candidates;
}

bool LoadModule(std::string& error) {
  std::string reasons;
  for (const auto& candidate : ModuleCandidates()) {
    std::error_code missing;
    if (!std::filesystem::is_regular_file(candidate, missing)) continue;
    // Its static initialiser registers the factory; the module stays loaded for the whole run.
    if (dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL) && Factory()) {
      Log::Info("window backend loaded from " + candidate.string());
      return true;
    }
    const char* why = dlerror();
    reasons += "; " + candidate.string() + ": " + (why ? why : "it registers no window backend");
  }
  error = "the window backend " + std::string(kModuleName) + " cannot be loaded" +
          (reasons.empty() ? " (it is not installed beside the program)" : reasons);
  return false;
}

}  // namespace

void RegisterWindowBackend(WindowBackendFactory factory) { Factory() = factory; }

std::unique_ptr<Backend> CreateWindowBackend(const WindowOptions& options, std::string& error) {
  if (!Factory() && !LoadModule(error)) return nullptr;
  return Factory()(options, error);
}

}  // namespace engine
