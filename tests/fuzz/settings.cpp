// The settings file of the assets folder: any bytes give settings or the defaults, never a crash.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "engine/core/Paths.h"
#include "engine/core/Settings.h"

namespace {
// One path shared by the initializer, which fills it, and by each input's run.
std::filesystem::path& AssetsFolder() {
  static std::filesystem::path folder;
  return folder;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  // The process id keeps fuzzers running side by side from overwriting each other's settings file.
  AssetsFolder() = std::filesystem::temp_directory_path() / ("tavro-fuzz-settings-" + std::to_string(getpid()));
  std::filesystem::create_directories(AssetsFolder());
  engine::Paths::SetAssetsDir(AssetsFolder());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::ofstream(AssetsFolder() / "settings.json", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  engine::Settings::Reset();
  // The fuzzer may well write the probed key itself; then it is not missing.
  const auto written = nlohmann::json::parse(data, data + size, nullptr, false);
  if (!written.is_object() || !written.contains("noSuchSetting"))
    fuzz::Expect(engine::Settings::Get("noSuchSetting", "fallback") == "fallback",
                 "a setting the file does not name gives its fallback");
  (void)engine::Settings::Get("configServer");
  return 0;
}
