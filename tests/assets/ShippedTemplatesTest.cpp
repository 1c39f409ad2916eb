#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Scene.h"
#include "engine/core/Settings.h"
#include "engine/core/Templates.h"
#include "engine/prefs/PlayerPrefs.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"
#include "support/TestHttpServer.h"

// Every object template the game ships is built headless on a fresh player's data, on its own, and
// runs for a second of frames: no template may make the engine log an error or a warning.

namespace {

namespace fs = std::filesystem;

// Object templates are the JSON files with a tree in them; animations and content are other formats.
bool IsObjectTemplate(const fs::path& file) {
  std::ifstream in(file);
  const nlohmann::json body = nlohmann::json::parse(in, nullptr, false);
  return body.is_object() && !body.contains("states") &&
         (body.contains("components") || body.contains("children") || body.contains("template"));
}

std::vector<std::string> ShippedTemplates() {
  const fs::path root = TAVRO_SOURCE_ASSETS;
  std::vector<std::string> paths;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const fs::path relative = entry.path().lexically_relative(root);
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    if (*relative.begin() == "content" || !IsObjectTemplate(entry.path())) continue;
    paths.push_back((relative.parent_path() / relative.stem()).generic_string());
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

class ShippedTemplatesTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    engine::Paths::SetDataDir(folder.Path() / "data");
    engine::Paths::SetCacheDir(folder.Path() / "cache");
    engine::PlayerPrefs::Open(folder.Path() / "prefs.db");
    engine::Settings::Set("configServer", "http://127.0.0.1:" + std::to_string(TestHttpServer::RefusedPort()));
  }
  void TearDown() override {
    engine::Settings::Reset();
    engine::PlayerPrefs::Close();
    engine::Paths::Reset();
  }
  TempFolder folder;
};

TEST(ShippedTemplates, AreFound) {
  const std::vector<std::string> paths = ShippedTemplates();
  for (const char* known : {"Scenes/Start", "Pages/Canvas", "Pages/Game", "Managers/DatabaseManager"})
    EXPECT_NE(std::find(paths.begin(), paths.end(), known), paths.end()) << known;
}

TEST_P(ShippedTemplatesTest, BuildsAndRunsWithoutAWarning) {
  std::vector<std::string> problems;
  {
    engine::LogCapture log;
    TestEngine test;
    engine::SceneObject* built = engine::Templates::Instantiate(GetParam(), nullptr);
    EXPECT_NE(built, nullptr);
    test.Step(60);
    for (const std::string& line : log.Lines())
      if (line.rfind("warning: ", 0) == 0 || line.rfind("error: ", 0) == 0) problems.push_back(line);
  }
  EXPECT_TRUE(problems.empty()) << GetParam() << " logged:\n" << testing::PrintToString(problems);
}

INSTANTIATE_TEST_SUITE_P(Assets, ShippedTemplatesTest, ::testing::ValuesIn(ShippedTemplates()),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                           std::string name = param.param;
                           std::replace(name.begin(), name.end(), '/', '_');
                           return name;
                         });

}  // namespace
