#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/StackGap.h"
#include "engine/ui/StackLayout.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

struct Child {
  float length;
  float before = 0, after = 0;  // its StackGap, if either is set
  bool active = true;
  bool stretched = false;  // along the stack's axis, over the whole rectangle
};

struct StackCase {
  const char* name;
  bool vertical;
  float spacing, padding;
  std::vector<Child> children;
  std::vector<float> starts;  // each stacked child's distance from the start edge; NAN: not stacked
  float length;               // the rectangle's along the axis
};

void PrintTo(const StackCase& c, std::ostream* out) { *out << c.name; }

// The start edge of a rectangle along the stack (its top, or its right side for a row), in world units.
float StartEdge(const Transform& t, bool vertical) {
  const auto corners = t.WorldCorners();
  float edge = vertical ? corners[0].y : corners[0].x;
  for (const auto& c : corners) edge = std::max(edge, vertical ? c.y : c.x);
  return edge;
}

float Length(const Transform& t, bool vertical) { return vertical ? t.Size().y : t.Size().x; }

class StackLayoutCases : public ::testing::TestWithParam<StackCase> {
 protected:
  TestEngine test;
};

// Each child stands after the ones before it, with the spacing between two and the room its own gap
// keeps; a hidden child takes its gap with it; a stretched child is a backdrop over the whole stack.
TEST_P(StackLayoutCases, PlacesEachChildAndTakesTheLength) {
  const StackCase& c = GetParam();
  SceneObject* canvas = SceneObject::Create("Canvas");
  canvas->GetTransform().SetSizeDelta({1080, 1920});
  canvas->GetTransform().SetAnchoredPosition({540, 960});
  SceneObject* stack = SceneObject::Create("Stack", canvas);
  stack->GetTransform().SetSizeDelta({400, 400});
  std::vector<SceneObject*> children;
  for (const Child& child : c.children) {
    SceneObject* object = SceneObject::Create("Child" + std::to_string(children.size()), stack);
    Transform& t = object->GetTransform();
    const float across = 200;
    t.SetSizeDelta(c.vertical ? Vector2{across, child.length} : Vector2{child.length, across});
    if (child.stretched) {
      t.SetAnchorMin(c.vertical ? Vector2{0.5f, 0} : Vector2{0, 0.5f});
      t.SetAnchorMax(c.vertical ? Vector2{0.5f, 1} : Vector2{1, 0.5f});
    }
    if (child.before != 0 || child.after != 0) {
      StackGap* gap = object->AddComponent<StackGap>();
      gap->before = child.before;
      gap->after = child.after;
    }
    object->SetActive(child.active);
    children.push_back(object);
  }
  StackLayout* layout = stack->AddComponent<StackLayout>();
  layout->vertical = c.vertical;
  layout->spacing = c.spacing;
  layout->padding = c.padding;
  layout->Rebuild();

  const Transform& self = stack->GetTransform();
  EXPECT_FLOAT_EQ(Length(self, c.vertical), c.length);
  ASSERT_EQ(c.starts.size(), children.size());
  const float start = StartEdge(self, c.vertical);
  for (size_t i = 0; i < children.size(); ++i) {
    SCOPED_TRACE("child " + std::to_string(i));
    const Transform& t = children[i]->GetTransform();
    if (c.children[i].stretched) {
      EXPECT_FLOAT_EQ(Length(t, c.vertical), c.length + c.children[i].length) << "it follows the stack";
      EXPECT_FLOAT_EQ(StartEdge(t, c.vertical), start + c.children[i].length / 2);
      continue;
    }
    if (std::isnan(c.starts[i])) continue;
    EXPECT_FLOAT_EQ(start - StartEdge(t, c.vertical), c.starts[i]);
    EXPECT_FLOAT_EQ(Length(t, c.vertical), c.children[i].length) << "it keeps its own length";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Stacks, StackLayoutCases,
    ::testing::Values(
        StackCase{"OneSpacingForAll", true, 10, 5, {{100}, {50}, {30}}, {5, 115, 175}, 210},
        StackCase{
            "GapsGoWithTheirChild", true, 0, 0, {{100, 80}, {50, 30, 0, false}, {30, 40, 100}}, {80, NAN, 220}, 350},
        StackCase{"GapsAddToTheSpacing", true, 10, 0, {{100}, {50, 20, 5}, {30}}, {0, 130, 195}, 225},
        StackCase{"ABackdropSpansTheStack", true, 0, 0, {{0, 0, 0, true, true}, {100, 10}, {60}}, {NAN, 10, 110}, 170},
        StackCase{"ABackdropInsetSpansTheStackInset",
                  true,
                  0,
                  0,
                  {{-60, 0, 0, true, true}, {100, 10}, {60}},
                  {NAN, 10, 110},
                  170},
        StackCase{"ARowFromTheRight", false, 20, 0, {{300}, {300}}, {0, 320}, 620},
        StackCase{"ARowWithGapsAndABackdrop",
                  false,
                  0,
                  0,
                  {{300, 15}, {0, 0, 0, true, true}, {200, 0, 5}},
                  {15, NAN, 315},
                  520}),
    [](const ::testing::TestParamInfo<StackCase>& param) { return std::string(param.param.name); });

}  // namespace
