/*
 * Feeds small draw lists to a RepaintGate and checks when a frame is painted and which areas of
 * it. ShouldPaint is asked first for each frame, and AreasToPaint then narrows a frame that is to
 * be painted, using one measured box per request. The gate remembers earlier frames, so the steps
 * of a table depend on those before them and cannot be reordered freely.
 */
#include "engine/platform/sdl/RepaintGate.h"

#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>
#include "engine/graphics/PixelBox.h"

namespace engine::sdl {
namespace {

// A screen of each kind of request: a sprite, a plain rectangle, a text, a line, inside a clip.
struct Screen {
  Color color{1, 1, 1, 1};
  std::string sprite = "Button";
  std::u16string text = u"سلام";
  Vector2 lineEnd{100, 40};
  DrawList::Rect clip{{0, 0}, {1080, 1920}};
  float x = 10;

  // Only the requests placed by `world` move with x; the plain rectangle keeps the identity matrix
  // and stays at 0. Every source is null, so the gate has to match requests between frames without
  // one.
  DrawList Build() const {
    DrawList list;
    Matrix4x4 world;
    world.m[0][3] = x;
    DrawList::ImageShape image;
    image.rectMax = {200, 80};
    list.BeginClip(nullptr, clip);
    list.AddImage(nullptr, world, image, sprite, color);
    list.AddImage(nullptr, Matrix4x4::Identity(), image, "", Color{0, 0, 0, 0.5f});
    list.AddText(nullptr, world, DrawList::TextShape{}, text, color);
    const std::vector<Vector2> points{{0, 0}, lineEnd};
    list.AddPolyline(nullptr, world, points, 6, color);
    list.EndClip();
    return list;
  }
};

TEST(RepaintGateTest, AStillListIsPaintedTwiceAndThenSkippedUntilItOrTheOutputChanges) {
  RepaintGate gate;
  const DrawList a = Screen{}.Build();
  Screen moved;
  moved.x = 11;
  const DrawList b = moved.Build();
  struct Step {
    const DrawList* list;
    int32_t width, height;
    bool paints;
  };
  // Each change of list or size starts a new count of two paintings. The last two steps change the
  // list after a single painting, and both must paint.
  const Step steps[] = {
      {&a, 540, 960, true}, {&a, 540, 960, true},  {&a, 540, 960, false}, {&a, 540, 960, false},
      {&b, 540, 960, true}, {&b, 540, 960, true},  {&b, 540, 960, false}, {&b, 600, 960, true},
      {&b, 600, 960, true}, {&b, 600, 960, false}, {&a, 600, 960, true},  {&b, 600, 960, true},
  };
  int i = 0;
  for (const Step& step : steps)
    EXPECT_EQ(gate.ShouldPaint(*step.list, step.width, step.height), step.paints) << "frame " << i++;
}

TEST(RepaintGateTest, AnyChangedRequestIsPainted) {
  const std::pair<const char*, std::function<void(Screen&)>> changes[] = {
      {"colour", [](Screen& s) { s.color.a = 0.9f; }},  {"sprite", [](Screen& s) { s.sprite = "Button2"; }},
      {"text", [](Screen& s) { s.text = u"سلام!"; }},   {"point", [](Screen& s) { s.lineEnd.y = 41; }},
      {"clip", [](Screen& s) { s.clip.max.y = 1000; }}, {"place", [](Screen& s) { s.x = 10.001f; }},
  };
  for (const auto& [name, change] : changes) {
    RepaintGate gate;
    const DrawList still = Screen{}.Build();
    // These three calls bring the gate to the point where it skips; before that, a true result
    // would not show that the change was noticed.
    ASSERT_TRUE(gate.ShouldPaint(still, 540, 960));
    ASSERT_TRUE(gate.ShouldPaint(still, 540, 960));
    ASSERT_FALSE(gate.ShouldPaint(still, 540, 960));
    Screen changed;
    change(changed);
    EXPECT_TRUE(gate.ShouldPaint(changed.Build(), 540, 960)) << name;
  }
}

TEST(RepaintGateTest, AfterAnInvalidationTheSameListIsPaintedAgain) {
  RepaintGate gate;
  const DrawList list = Screen{}.Build();
  // Two paintings and one skip, so that the next true can come only from Invalidate.
  for (int i = 0; i < 3; ++i) gate.ShouldPaint(list, 540, 960);
  gate.Invalidate();
  EXPECT_TRUE(gate.ShouldPaint(list, 540, 960));
  EXPECT_TRUE(gate.ShouldPaint(list, 540, 960));
  EXPECT_FALSE(gate.ShouldPaint(list, 540, 960));
}

TEST(RepaintGateTest, PaintsEveryFrameWhenAskedTo) {
  RepaintGate gate;
  gate.SetAlwaysPaint(true);
  const DrawList list = Screen{}.Build();
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(gate.ShouldPaint(list, 540, 960)) << "frame " << i;
}

// Boxes as a painter would measure the screen's requests: one per request, the clips' empty.
std::vector<PixelBox> BoxesOf(const DrawList& list) {
  std::vector<PixelBox> boxes;
  for (const DrawList::Request& request : list.Requests()) {
    const bool clip = request.kind == DrawList::Kind::BeginClip || request.kind == DrawList::Kind::EndClip;
    const auto x = static_cast<int32_t>(request.world.m[0][3]);
    boxes.push_back(clip ? PixelBox{} : PixelBox{x, 0, x + 100, 40});
  }
  return boxes;
}

TEST(RepaintGateTest, PaintsTheWholeOutputUntilItHoldsAFrameThenOnlyWhatChanged) {
  Screen moved;
  moved.x = 60;
  const DrawList a = Screen{}.Build(), b = moved.Build();
  struct Step {
    const char* name;
    std::function<void(RepaintGate&)> before;  // what happens to the window first
    const DrawList* list;
    int32_t width;
    // None still passes ShouldPaint, as the second showing of a list does, but leaves no area to
    // paint.
    enum { Whole, Part, None } painted;
  };
  const Step steps[] = {
      {"the first frame", nullptr, &a, 540, Step::Whole},
      {"the same again", nullptr, &a, 540, Step::None},
      {"a move", nullptr, &b, 540, Step::Part},
      {"an invalidation", [](RepaintGate& gate) { gate.Invalidate(); }, &b, 540, Step::Whole},
      {"a move back", nullptr, &a, 540, Step::Part},
      {"a new size", nullptr, &a, 600, Step::Whole},
      {"after painting everything for a while",
       [](RepaintGate& gate) {
         // Nothing is painted between the two calls; switching the mode on and off is enough to
         // make the next frame whole.
         gate.SetAlwaysPaint(true);
         gate.SetAlwaysPaint(false);
       },
       &b, 600, Step::Whole},
  };
  RepaintGate gate;
  for (const Step& step : steps) {
    if (step.before) step.before(gate);
    ASSERT_TRUE(gate.ShouldPaint(*step.list, step.width, 960)) << step.name;
    const std::vector<PixelBox> boxes = BoxesOf(*step.list);
    const std::vector<PixelBox>& areas = gate.AreasToPaint(*step.list, boxes);
    switch (step.painted) {
      case Step::Whole:
        EXPECT_EQ(areas, (std::vector<PixelBox>{{0, 0, step.width, 960}})) << step.name;
        break;
      case Step::None:
        EXPECT_TRUE(areas.empty()) << step.name;
        break;
      // A move dirties the old and the new place: 10 to 110 and 60 to 160 overlap and join into 10
      // to 160. The unmoved rectangle adds nothing, so columns 0 to 9 stay out.
      case Step::Part:
        // The texts, images and lines of both places (x = 10 and x = 60), and nothing else.
        EXPECT_EQ(areas, (std::vector<PixelBox>{{10, 0, 160, 40}})) << step.name;
        break;
    }
  }
}

}  // namespace
}  // namespace engine::sdl
