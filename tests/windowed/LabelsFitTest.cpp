#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Templates.h"
#include "support/CanvasScene.h"
#include "support/FreshPlayerData.h"
#include "support/LabelOverflow.h"
#include "support/ShippedTemplates.h"
#include "support/TestEngine.h"

// Every caption authored on a page fits its rectangle: a label that does not wrap is drawn on one
// line whatever its width, so a caption wider than its button runs over the button's edges, and rows
// taller than it run over its top and bottom. Each page is built on a canvas of the game's size and
// measured with the game's own fonts at the authored size.

namespace {

// Pages built on a fresh player's data, as the game builds them.
class LabelsFitTest : public ::testing::TestWithParam<std::string> {
 protected:
  FreshPlayerData data;
};

TEST_P(LabelsFitTest, EveryCaptionFitsItsRectangle) {
  TestEngine test;
  engine::SceneObject* canvas = engine::sdl::testing::CreateCanvas();
  ASSERT_NE(engine::Templates::Instantiate(GetParam(), canvas), nullptr);
  test.Step();

  engine::sdl::TextRasterizer text;
  std::vector<Overflow> overflows;
  CollectOverflows(*canvas, text, overflows);
  for (const Overflow& o : overflows) ADD_FAILURE() << GetParam() << ": " << Describe(o);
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

INSTANTIATE_TEST_SUITE_P(Pages, LabelsFitTest, ::testing::ValuesIn(ShippedPageTemplates()),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                           return TemplateTestName(param.param);
                         });

}  // namespace
