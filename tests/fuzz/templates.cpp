// Object templates as the assets folder holds them: any bytes in a template file build a tree or
// nothing, with an error in the log, and what is built can be destroyed again.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>

#include "FuzzSupport.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/runtime/Engine.h"

namespace {
std::filesystem::path& AssetsFolder() {
  static std::filesystem::path folder;
  return folder;
}
engine::Engine& TheEngine() {
  static engine::Engine engine(std::make_unique<engine::HeadlessBackend>());
  return engine;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  AssetsFolder() = std::filesystem::temp_directory_path() / ("tavro-fuzz-templates-" + std::to_string(getpid()));
  std::filesystem::create_directories(AssetsFolder() / "Fuzz");
  engine::Paths::SetAssetsDir(AssetsFolder());
  TheEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::ofstream(AssetsFolder() / "Fuzz" / "Input.json", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  engine::Templates::ClearCache();
  const std::size_t rootsBefore = TheEngine().GetScene().RootCount();
  if (engine::SceneObject* root = engine::Templates::Instantiate("Fuzz/Input", nullptr)) {
    engine::SceneObject::Destroy(root);
  } else {
    fuzz::Expect(TheEngine().GetScene().RootCount() == rootsBefore, "a template that fails builds nothing");
  }
  TheEngine().Frame();
  return 0;
}
