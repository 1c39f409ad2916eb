/*
 * Looks up text settings by key, with command-line overrides before the environment, the settings
 * file and the caller's fallback. The file is read the first time a lookup gets past the first two
 * sources, then kept until Reset. The assets folder must therefore be chosen before that lookup.
 */
#include "engine/core/Settings.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/assets/AssetFile.h"
#include "engine/base/Log.h"
#include "engine/core/Paths.h"

namespace engine {
namespace {
struct State {
  // No value means not read yet; an empty map means read with nothing usable.
  std::optional<std::map<std::string, std::string>> file;
  std::map<std::string, std::string> overrides;
};
State& Current() {
  static State state;
  return state;
}

const std::map<std::string, std::string>& FileValues() {
  auto& state = Current();
  if (state.file) return *state.file;
  // Filled before reading, so a missing or broken file is tried and logged once, not on every
  // lookup.
  state.file.emplace();
  const auto path = Paths::AssetsDir() / "settings.json";
  // Without the file every setting has its default; something else in its place is a fault.
  if (!AssetFile::IsThere(path)) return *state.file;
  if (const std::string problem = AssetFile::Problem(path); !problem.empty()) {
    Log::Error(path.string() + ": " + problem + "; using defaults");
    return *state.file;
  }
  std::ifstream in(path);
  if (!in) {
    Log::Error(path.string() + ": cannot be opened; using defaults");
    return *state.file;
  }
  const auto json = nlohmann::json::parse(in, nullptr, false);
  // Parsing without exceptions gives a discarded value for bad syntax, which also fails this test.
  if (!json.is_object()) {
    Log::Error(path.string() + ": not a JSON object of settings; using defaults");
    return *state.file;
  }
  for (const auto& [key, value] : json.items()) {
    // Strings are stored without quotes, other values as JSON text: 8080 becomes "8080". A null is
    // skipped, leaving the fallback in force.
    if (value.is_string())
      (*state.file)[key] = value.get<std::string>();
    else if (!value.is_null())
      (*state.file)[key] = value.dump();
  }
  return *state.file;
}
}  // namespace

std::string Settings::EnvironmentName(const std::string& key) {
  std::string name = "TAVRO_";
  for (char c : key) {
    // Every capital gets its own underscore, so "baseURL" gives TAVRO_BASE_U_R_L.
    if (std::isupper(static_cast<unsigned char>(c))) name += '_';
    name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return name;
}

std::string Settings::Get(const std::string& key, const std::string& fallback) {
  const auto& state = Current();
  // An override wins even when empty, whereas an empty environment variable is passed over.
  if (auto it = state.overrides.find(key); it != state.overrides.end()) return it->second;
  if (const char* env = std::getenv(EnvironmentName(key).c_str()); env && *env) return env;
  const auto& file = FileValues();
  if (auto it = file.find(key); it != file.end()) return it->second;
  return fallback;
}

void Settings::Set(const std::string& key, std::string value) { Current().overrides[key] = std::move(value); }

void Settings::Reset() { Current() = {}; }

}  // namespace engine
