#pragma once
#include <string>

namespace engine {

// Configuration values: assets/settings.json, overridden by the environment, then by the command
// line. A key "configServer" is read from TAVRO_CONFIG_SERVER in the environment.
class Settings {
 public:
  static std::string Get(const std::string& key, const std::string& fallback = "");
  static void Set(const std::string& key, std::string value);  // command-line overrides
  static std::string EnvironmentName(const std::string& key);  // configServer -> TAVRO_CONFIG_SERVER
  static void Reset();                                         // forgets overrides and reloads the file on next use
};

}  // namespace engine
