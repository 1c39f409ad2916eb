#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Paths.h"
#include "engine/core/Settings.h"
#include "engine/core/Templates.h"
#include "engine/prefs/PlayerPrefs.h"
#include "support/CanvasScene.h"
#include "support/LabelOverflow.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"
#include "support/TestHttpServer.h"

// Every caption authored on a page fits its rectangle: a label that does not wrap is drawn on one
// line whatever its width, so a caption wider than its button runs over the button's edges. Each page
// is built on a canvas of the game's size and measured with the game's own fonts at the authored size.

namespace {

namespace fs = std::filesystem;

std::vector<std::string> PageTemplates() {
  const fs::path root = fs::path(TAVRO_SOURCE_ASSETS) / "Pages";
  std::vector<std::string> paths;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    const fs::path relative = entry.path().lexically_relative(TAVRO_SOURCE_ASSETS);
    paths.push_back((relative.parent_path() / relative.stem()).generic_string());
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

// Pages built on a fresh player's data, as the game builds them.
class LabelsFitTest : public ::testing::TestWithParam<std::string> {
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

TEST_P(LabelsFitTest, EveryCaptionThatDoesNotWrapFitsItsRectangle) {
  TestEngine test;
  engine::SceneObject* canvas = engine::sdl::testing::CreateCanvas();
  ASSERT_NE(engine::Templates::Instantiate(GetParam(), canvas), nullptr);
  test.Step();

  engine::sdl::TextRasterizer text;
  std::vector<Overflow> overflows;
  CollectOverflows(*canvas, text, overflows);
  for (const Overflow& o : overflows)
    ADD_FAILURE() << GetParam() << ": " << o.where << " is " << o.textWidth << " wide in a rectangle of "
                  << o.rectWidth;
}

// The check itself: a caption made wider than its rectangle is reported.
TEST(LabelsFit, ACaptionWiderThanItsRectangleIsFound) {
  TestEngine test;
  engine::SceneObject* canvas = engine::sdl::testing::CreateCanvas();
  engine::SceneObject* button = engine::sdl::testing::Place(canvas, "Button", {540, 960}, {300, 130});
  auto* label = button->AddComponent<engine::TextLabel>();
  label->wrap = false;
  label->fontSize = 64;
  label->SetText(std::u16string(1, u'\uFE8D'));  // one alef fits
  engine::sdl::TextRasterizer text;
  std::vector<Overflow> overflows;
  CollectOverflows(*canvas, text, overflows);
  EXPECT_TRUE(overflows.empty());

  label->SetText(std::u16string(20, u'\uFEE1'));  // twenty meems do not
  CollectOverflows(*canvas, text, overflows);
  ASSERT_EQ(overflows.size(), 1u);
  EXPECT_EQ(overflows[0].where, "Button");  // the canvas itself is not named
}

INSTANTIATE_TEST_SUITE_P(Pages, LabelsFitTest, ::testing::ValuesIn(PageTemplates()),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                           std::string name = param.param;
                           std::replace(name.begin(), name.end(), '/', '_');
                           return name;
                         });

}  // namespace
