/*
 * Steps a headless engine one frame at a time and checks the draw requests its backend recorded.
 * The fixture builds a canvas and turns recording on before each of its tests; a test then places
 * objects and calls Frame(), which steps once and wraps the newest list, so it can ask what an
 * object's subtree drew, in what order, how it was clipped and what is on top at a point. One test
 * reads the raw list instead, to check the values a request carries, and the last does without the
 * fixture because it has to begin with recording off.
 */
#include "engine/ui/DrawCollector.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/graphics/DrawList.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PolylineRenderer.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/TextLabel.h"
#include "support/CanvasScene.h"
#include "support/DrawnFrame.h"
#include "support/TestEngine.h"

namespace engine {
namespace {

using sdl::testing::Place;
using testing::DrawnFrame;

// A canvas on a headless engine that records what each frame draws.
class DrawCollectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas_ = sdl::testing::CreateCanvas();
    // Without this call the list stays empty however many frames are stepped.
    test_.Backend().RecordDrawing();
  }

  DrawnFrame Frame() {
    // The step comes first, so the list holds what the test changed since the last frame.
    test_.Step();
    return DrawnFrame(test_.Backend().LastDrawList());
  }

  Image* AddImage(SceneObject* parent, const char* name, Vector2 centre, Vector2 size) {
    return Place(parent, name, centre, size)->AddComponent<Image>();
  }

  TestEngine test_;
  SceneObject* canvas_ = nullptr;
};

// A page with a button, and a pop-up over part of it; which is on top follows the tree order.
TEST_F(DrawCollectorTest, APopUpLaterInTheTreeIsDrawnOverThePageBelowIt) {
  for (const bool popUpFirst : {false, true}) {
    SceneObject* page = Place(canvas_, "Page", {540, 960}, {1080, 1920});
    page->AddComponent<Image>();
    // The button covers y 525 to 675 and the pop-up below y 400 to 1000, so the probe at (540,
    // 600) lies in both, while (540, 1500) lies in the page alone.
    Image* button = AddImage(page, "Button", {540, 600}, {400, 150});
    // The label sits on the same object as the button's image, so that object gives two requests,
    // the image and then its text; the text is therefore item 2 of the page, after the page's own
    // image.
    button->GameObject().AddComponent<TextLabel>()->text = u"play";
    SceneObject* popUp = Place(canvas_, "PopUp", {540, 700}, {800, 600});
    AddImage(popUp, "Panel", {540, 700}, {800, 600})->sprite = Sprite{"ui/panel"};
    // Sibling 0 comes before the page in tree order, so the pop-up is drawn first and the page
    // covers it.
    if (popUpFirst) popUp->SetSiblingIndex(0);

    const DrawnFrame drawn = Frame();
    const auto pageItems = drawn.Of(*page), popUpItems = drawn.Of(*popUp);
    ASSERT_EQ(pageItems.size(), 3u) << "the page, its button and the button's text";
    ASSERT_EQ(popUpItems.size(), 1u);
    EXPECT_EQ(popUpItems[0]->sprite, "ui/panel");
    EXPECT_EQ(pageItems[2]->text, u"play");
    EXPECT_EQ(drawn.OnTopAt(*popUp, {540, 600}), !popUpFirst) << "pop-up first: " << popUpFirst;
    EXPECT_EQ(drawn.OnTopAt(button->GameObject(), {540, 600}), popUpFirst) << "pop-up first: " << popUpFirst;
    EXPECT_TRUE(drawn.OnTopAt(*page, {540, 1500})) << "outside the pop-up the page shows";
    // Both trees go before the next round, since leftovers would still be drawn and could be what
    // its probes find on top.
    SceneObject::Destroy(page);
    SceneObject::Destroy(popUp);
  }
}

TEST_F(DrawCollectorTest, WhatIsHiddenFadedOrEmptyIsNotDrawn) {
  AddImage(canvas_, "Inactive", {100, 100}, {50, 50})->GameObject().SetActive(false);
  AddImage(canvas_, "Disabled", {200, 100}, {50, 50})->SetEnabled(false);
  AddImage(canvas_, "Transparent", {300, 100}, {50, 50})->color = {1, 1, 1, 0};
  Place(canvas_, "EmptyText", {400, 100}, {50, 50})->AddComponent<TextLabel>();
  // One point makes no segment, so there is nothing to draw.
  Place(canvas_, "OnePoint", {500, 100}, {50, 50})->AddComponent<PolylineRenderer>()->SetPoints({{0, 0}});
  SceneObject* gone = Place(canvas_, "FadedOut", {600, 100}, {50, 50});
  gone->AddComponent<CanvasGroup>()->alpha = 0;
  AddImage(gone, "Inside", {600, 100}, {50, 50});
  SceneObject* half = Place(canvas_, "HalfFaded", {700, 100}, {50, 50});
  half->AddComponent<CanvasGroup>()->alpha = 0.5f;
  // The group's alpha multiplies the image's own: 0.5 * 0.8 = 0.4, the value expected below.
  AddImage(half, "Inside", {700, 100}, {50, 50})->color = {1, 0, 0, 0.8f};

  const DrawnFrame drawn = Frame();
  // Each of the other objects is hidden in a different way, so a count above one means that one of
  // those ways no longer works.
  ASSERT_EQ(drawn.Items().size(), 1u);
  EXPECT_EQ(drawn.Items()[0].source, half->Find("Inside"));
  EXPECT_FLOAT_EQ(drawn.Items()[0].color.a, 0.4f);
}

// A scroll view's viewport: its content shows only inside it, and the clip ends with its subtree.
TEST_F(DrawCollectorTest, ARectMaskHidesWhatLiesOutsideItsRectangle) {
  // The viewport spans x 340 to 740 and y 760 to 1160. Inside (y 910 to 1010) fits whole, Across
  // (1110 to 1210) is cut at 1160, and Outside (1450 to 1550) misses it entirely.
  SceneObject* viewport = Place(canvas_, "Viewport", {540, 960}, {400, 400});
  viewport->AddComponent<Image>();
  viewport->AddComponent<RectMask>();
  SceneObject* content = Place(viewport, "Content", {540, 960}, {400, 1200});
  Image* inside = AddImage(content, "Inside", {540, 960}, {300, 100});
  Image* across = AddImage(content, "Across", {540, 1160}, {300, 100});
  Image* outside = AddImage(content, "Outside", {540, 1500}, {300, 100});
  // This mask spans x 640 to 840, so it overlaps the viewport only from 640 to 740.
  SceneObject* inner = Place(content, "InnerMask", {740, 960}, {200, 200});
  inner->AddComponent<RectMask>();
  Image* nested = AddImage(inner, "Nested", {740, 960}, {200, 200});
  // It has the same place and size as Outside but is no child of the viewport, so it shows only if
  // the clip was dropped at the end of that subtree.
  Image* after = AddImage(canvas_, "AfterTheViewport", {540, 1500}, {300, 100});

  // An image counts as hidden either when it has no request at all or when its one request reports
  // that nothing of it is shown; the test does not depend on which.
  const auto shown = [](const DrawnFrame& drawn, const Image* image) {
    const auto items = drawn.Of(image->GameObject());
    return items.size() == 1 && items[0]->Shown();
  };
  DrawnFrame drawn = Frame();
  EXPECT_TRUE(shown(drawn, inside));
  EXPECT_TRUE(shown(drawn, across));
  EXPECT_FLOAT_EQ(drawn.Of(across->GameObject())[0]->visible.max.y, 1160) << "cut at the viewport's top edge";
  EXPECT_FALSE(shown(drawn, outside));
  EXPECT_TRUE(drawn.OnTopAt(*viewport, {540, 1140}));
  EXPECT_EQ(drawn.TopAt({540, 1190}), nullptr) << "the part of Across above the viewport is hidden";
  // Both clips hold for the nested one: the inner mask's right half lies outside the viewport.
  EXPECT_FLOAT_EQ(drawn.Of(nested->GameObject())[0]->visible.max.x, 740);
  EXPECT_TRUE(shown(drawn, after));

  viewport->GetComponent<RectMask>()->SetEnabled(false);
  // The list has to be taken again, because the earlier one describes the frame before the mask
  // was disabled.
  drawn = Frame();
  EXPECT_TRUE(shown(drawn, outside)) << "a disabled mask clips nothing";
  EXPECT_TRUE(drawn.OnTopAt(across->GameObject(), {540, 1190}));
}

TEST_F(DrawCollectorTest, RequestsCarryWhatAPainterNeeds) {
  SceneObject* parent = Place(canvas_, "Scaled", {540, 960}, {100, 100});
  // The parent draws nothing itself; it is there so that its scale has to reach the children
  // through their world matrices. The fill is 100 wide, which gives 200 in the world.
  parent->GetTransform().SetLocalScale({2, 2, 1});
  Image* fill = AddImage(parent, "Fill", {540, 960}, {100, 50});
  fill->sprite = Sprite{"ui/bar"};
  fill->type = Image::ImageType::Filled;
  fill->fillMethod = Image::FillMethod::Horizontal;
  fill->SetFillAmount(0.25f);
  auto* label = Place(parent, "Label", {540, 960}, {100, 50})->AddComponent<TextLabel>();
  label->text = u"abc";
  label->alignment = TextLabel::Alignment::LowerRight;
  label->bold = true;
  auto* line = Place(canvas_, "Line", {100, 100}, {10, 10})->AddComponent<PolylineRenderer>();
  line->thickness = 10;
  line->SetPoints({{0, 0}, {50, 0}});

  test_.Step();
  const DrawList& list = test_.Backend().LastDrawList();
  // The requests follow the tree: the fill, the label beside it, then the line. The indices below
  // rely on that order.
  ASSERT_EQ(list.Requests().size(), 3u);
  const DrawList::Request& image = list.Requests()[0];
  EXPECT_EQ(list.SpriteOf(image), "ui/bar");
  EXPECT_EQ(image.image.type, Image::ImageType::Filled);
  EXPECT_EQ(image.image.fillMethod, Image::FillMethod::Horizontal);
  EXPECT_FLOAT_EQ(image.image.fillAmount, 0.25f);
  const DrawList::Rect bounds = DrawList::Bounds(image.world, image.image.rectMin, image.image.rectMax);
  EXPECT_FLOAT_EQ(bounds.max.x - bounds.min.x, 200) << "the parent's scale is in the world matrix";
  const DrawList::Request& text = list.Requests()[1];
  EXPECT_EQ(list.TextOf(text), u"abc");
  EXPECT_EQ(text.text.alignment, TextLabel::Alignment::LowerRight);
  EXPECT_TRUE(text.text.bold);
  const DrawList::Request& polyline = list.Requests()[2];
  ASSERT_EQ(list.PointsOf(polyline).size(), 2u);
  EXPECT_FLOAT_EQ(polyline.thickness, 10);
  // The points stay in the line's own space and the matrix places them: the line stands at x 100,
  // so its point at 50 lands at 150.
  EXPECT_FLOAT_EQ(polyline.world.MultiplyPoint({50, 0, 0}).x, 150);
}

TEST(HeadlessDrawing, ADrawListIsFilledOnlyOnceRecordingIsAskedFor) {
  TestEngine test;
  sdl::testing::Place(sdl::testing::CreateCanvas(), "Image", {540, 960}, {100, 100})->AddComponent<Image>();
  test.Step();
  EXPECT_TRUE(test.Backend().LastDrawList().Requests().empty());
  test.Backend().RecordDrawing();
  test.Step();
  EXPECT_EQ(test.Backend().LastDrawList().Requests().size(), 1u);
  // Both frames count as rendered, although only the second one was recorded.
  EXPECT_EQ(test.Backend().RenderedFrames(), 2u);
}

}  // namespace
}  // namespace engine
