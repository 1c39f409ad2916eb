#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "support/FreshPlayerData.h"
#include "support/ShippedTemplates.h"
#include "support/TestEngine.h"

// Every object template the game ships is built headless on a fresh player's data, on its own, and
// runs for a second of frames: no template may make the engine log an error or a warning.

namespace {

class ShippedTemplatesTest : public ::testing::TestWithParam<std::string> {
 protected:
  FreshPlayerData data;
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
                           return TemplateTestName(param.param);
                         });

}  // namespace
