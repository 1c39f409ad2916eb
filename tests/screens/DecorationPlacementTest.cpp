#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/TextLabel.h"
#include "support/CanvasScene.h"
#include "support/FreshPlayerData.h"
#include "support/ShippedTemplates.h"
#include "support/TestEngine.h"
#include "toolkit/CircleEffectController.h"
#include "toolkit/ParticleRectController.h"

// The decorations of a page (bubbles, sparkles) are its background: drawn before every label and
// button of the page, and only over an opaque surface of the page itself. Over a see-through cover
// they would float over the page beneath; on a pop-up's card they are clipped to the card.

namespace {

using engine::SceneObject;

bool IsEffect(const SceneObject& o) {
  return o.GetComponent<Kivra::UI::Effect::CircleEffectController>() || o.GetComponent<ParticleRectController>();
}

void InDrawOrder(const SceneObject& o, std::vector<const SceneObject*>& order) {
  order.push_back(&o);
  for (size_t i = 0; i < o.ChildCount(); ++i) InDrawOrder(*o.Child(i), order);
}

// What is wrong with where one effect stands in its page, or empty.
std::string Misplacement(const SceneObject& effect, const SceneObject& page,
                         const std::vector<const SceneObject*>& order) {
  for (const SceneObject* o : order) {
    if (o == &effect) break;
    if (o->GetComponent<engine::TextLabel>() || o->GetComponent<engine::Button>())
      return "is drawn over " + o->PathName();
  }
  bool masked = effect.GetComponent<engine::RectMask>() != nullptr;  // a holder of sparkles clips them itself
  for (const SceneObject* o = effect.Parent(); o && o != &page; o = o->Parent()) {
    masked = masked || o->GetComponent<engine::RectMask>() != nullptr;
    const auto* surface = o->GetComponent<engine::Image>();
    if (!surface) continue;
    if (surface->GetColor().a < 1) return "floats over the see-through " + o->PathName();
    // The page's own backdrop covers the screen; anything smaller must keep the effect inside it.
    if (o->Parent() != &page && !masked) return "is not clipped to " + o->PathName();
    return {};
  }
  return "has no surface of its page under it";
}

class DecorationPlacement : public ::testing::TestWithParam<std::string> {
 protected:
  FreshPlayerData data;
};

TEST_P(DecorationPlacement, EffectsStayBehindThePageTheyDecorate) {
  TestEngine test;
  SceneObject* canvas = engine::sdl::testing::CreateCanvas();
  SceneObject* page = engine::Templates::Instantiate(GetParam(), canvas);
  ASSERT_NE(page, nullptr);
  std::vector<const SceneObject*> order;
  InDrawOrder(*page, order);
  for (const SceneObject* o : order)
    if (IsEffect(*o))
      if (const std::string problem = Misplacement(*o, *page, order); !problem.empty())
        ADD_FAILURE() << o->PathName() << " " << problem;
}

INSTANTIATE_TEST_SUITE_P(Pages, DecorationPlacement, ::testing::ValuesIn(ShippedPageTemplates()),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                           return TemplateTestName(param.param);
                         });

// The rule itself: a bubble over a dimmer, or on a card without a mask, or over a caption, is found.
TEST(DecorationPlacementRule, FindsABubbleOutOfPlace) {
  TestEngine test;
  SceneObject* page = SceneObject::Create("Page");
  SceneObject* content = SceneObject::Create("Content", page);
  content->AddComponent<engine::Image>()->color = {0, 0, 0, 0.6f};
  SceneObject* card = SceneObject::Create("Card", content);
  card->AddComponent<engine::Image>();
  SceneObject* caption = SceneObject::Create("Caption", card);
  caption->AddComponent<engine::TextLabel>();
  SceneObject* bubble = SceneObject::Create("Bubble", content);
  bubble->AddComponent<engine::Image>();
  bubble->AddComponent<Kivra::UI::Effect::CircleEffectController>();
  auto problem = [&] {
    std::vector<const SceneObject*> order;
    InDrawOrder(*page, order);
    return Misplacement(*bubble, *page, order);
  };
  EXPECT_NE(problem().find("is drawn over"), std::string::npos) << problem();
  bubble->GetTransform().SetAsFirstSibling();
  EXPECT_NE(problem().find("see-through"), std::string::npos) << problem();
  bubble->SetParent(card, false);
  bubble->GetTransform().SetAsFirstSibling();
  EXPECT_NE(problem().find("not clipped"), std::string::npos) << problem();
  card->AddComponent<engine::RectMask>();
  EXPECT_EQ(problem(), "");
}

}  // namespace
