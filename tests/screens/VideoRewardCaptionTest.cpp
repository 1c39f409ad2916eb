#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Utf.h"
#include "engine/ui/TextLabel.h"
#include "support/CanvasScene.h"
#include "support/FreshPlayerData.h"
#include "support/TestEngine.h"

// A video button's number beside a coin reads as the player's balance unless it says it is a gain:
// a "+" label stands right before the number (the number's label stays the button's first child).

namespace {

struct VideoButton {
  const char* page;
  const char* button;  // under the page
};
void PrintTo(const VideoButton& b, std::ostream* out) { *out << b.page << "/" << b.button; }

class VideoRewardCaption : public ::testing::TestWithParam<VideoButton> {
 protected:
  FreshPlayerData data;
};

float CentreX(const engine::SceneObject& o) {
  const auto corners = o.GetTransform().WorldCorners();
  return (corners[0].x + corners[2].x) / 2;
}

}  // namespace

TEST_P(VideoRewardCaption, APlusStandsRightBeforeTheNumber) {
  TestEngine test;
  engine::SceneObject* canvas = engine::sdl::testing::CreateCanvas();
  engine::SceneObject* page = engine::Templates::Instantiate(GetParam().page, canvas);
  ASSERT_NE(page, nullptr);
  test.Step();
  engine::SceneObject* button = page->Find(GetParam().button);
  ASSERT_NE(button, nullptr);
  ASSERT_GE(button->ChildCount(), 2u);
  const engine::SceneObject& number = *button->Child(0);
  ASSERT_NE(number.GetComponent<engine::TextLabel>(), nullptr);
  EXPECT_EQ(engine::Utf16ToUtf8(number.GetComponent<engine::TextLabel>()->Text()), "35");

  const engine::SceneObject* plus = nullptr;
  for (size_t i = 1; i < button->ChildCount(); ++i)
    if (const auto* label = button->Child(i)->GetComponent<engine::TextLabel>(); label && label->Text() == u"+")
      plus = button->Child(i);
  ASSERT_NE(plus, nullptr) << "no \"+\" label";
  EXPECT_EQ(plus->GetTransform().AnchoredPosition().y, number.GetTransform().AnchoredPosition().y) << "on its row";
  EXPECT_LT(CentreX(*plus), CentreX(number)) << "before the number, as the result's reward reads";
  // Nothing else on their row stands between them (the coin is beside the pair, not inside it).
  for (size_t i = 0; i < button->ChildCount(); ++i) {
    const engine::SceneObject& other = *button->Child(i);
    if (&other == plus || &other == &number) continue;
    if (other.GetTransform().AnchoredPosition().y != number.GetTransform().AnchoredPosition().y) continue;
    const float x = CentreX(other);
    EXPECT_FALSE(x > CentreX(*plus) && x < CentreX(number)) << other.Name() << " stands between them";
  }
}

INSTANTIATE_TEST_SUITE_P(Pages, VideoRewardCaption,
                         ::testing::Values(VideoButton{"Pages/Map", "Content/AdsBtn"},
                                           VideoButton{"Pages/Shop", "Content/AdsBtn"}),
                         [](const ::testing::TestParamInfo<VideoButton>& param) {
                           return std::string(param.param.page).substr(6);
                         });
