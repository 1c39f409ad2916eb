// Object templates as the assets folder holds them: any bytes in a template file build a tree or
// nothing, with an error in the log, and what is built can be destroyed again. The templates' own
// JSON reader gives, for the same bytes, the tree nlohmann's parser gives, or fails alike.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/core/JsonReader.h"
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
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const nlohmann::json ours = engine::JsonReader::Parse(text);
  const nlohmann::json theirs = nlohmann::json::parse(text, nullptr, false);
  fuzz::Expect(ours.is_discarded() == theirs.is_discarded() &&
                   (ours.is_discarded() || (ours == theirs && ours.dump() == theirs.dump())),
               "the templates' reader and nlohmann's parser agree");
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
