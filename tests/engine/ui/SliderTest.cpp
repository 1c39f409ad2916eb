/*
 * Presses a slider's bar at a given share of its width and checks both the value this gives and
 * the anchors of the fill. Each case runs on an engine of its own, so neither a held press nor a
 * value carries over to the next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

// Running right to left, the value is one less the pressed share and the fill reaches to the right
// end: a press at 0.25 gives 0.75, with anchors from 0.25 to 1.
struct SliderCase {
  Slider::Direction direction;
  float pressFromLeft;  // where the bar is pressed, as a share of its width from its left end
  float value;
  float fillMin, fillMax;  // the fill's horizontal anchors
};

}  // namespace

TEST(SliderDirection, ThePressAndTheFillFollowTheDirection) {
  const std::vector<SliderCase> cases = {
      {Slider::Direction::LeftToRight, 0.25f, 0.25f, 0, 0.25f},
      {Slider::Direction::LeftToRight, 1, 1, 0, 1},
      {Slider::Direction::RightToLeft, 0.25f, 0.75f, 0.25f, 1},
      {Slider::Direction::RightToLeft, 0.9f, 0.1f, 0.9f, 1},
      {Slider::Direction::RightToLeft, 0, 1, 0, 1},
  };
  for (const SliderCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.direction));
    SCOPED_TRACE(c.pressFromLeft);
    TestEngine test;
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->GetTransform().SetSizeDelta({1080, 1920});
    canvas->GetTransform().SetAnchoredPosition({540, 960});
    SceneObject* bar = SceneObject::Create("Bar", canvas);
    bar->GetTransform().SetSizeDelta({400, 60});
    bar->AddComponent<Image>();
    SceneObject* fill = SceneObject::Create("Fill", bar);
    auto* slider = bar->AddComponent<Slider>();
    slider->fillRect = &fill->GetTransform();
    slider->direction = c.direction;
    test.Step();
    // The bar is 400 wide and centred at x 540, so its left end is at 340; a share of 0.25 presses
    // at 440.
    test.Backend().SetPointer({340 + 400 * c.pressFromLeft, 960}, true);
    test.Step();
    EXPECT_NEAR(slider->Value(), c.value, 1e-4f);
    EXPECT_NEAR(fill->GetTransform().AnchorMin().x, c.fillMin, 1e-4f);
    EXPECT_NEAR(fill->GetTransform().AnchorMax().x, c.fillMax, 1e-4f);
  }
}
