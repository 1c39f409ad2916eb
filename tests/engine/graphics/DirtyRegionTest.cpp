/*
 * Checks DirtyRegion::Find by giving it two small made-up screens, before and after a change, and
 * judging the areas it returns. A test describes a screen as a list of Items; Build turns that
 * list into a DrawList and a matching list of boxes, and Find takes both pairs together with the
 * output box. Covered, Touched and Disjoint then look at what the areas hold rather than at exact
 * rectangles, which leaves the joining of areas free wherever a test does not pin it down. An item
 * that stands for the same thing in both screens has to keep its id, because the id becomes the
 * identity of its draw source.
 */
#include "engine/graphics/DirtyRegion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Makes a distinct, aligned pointer for each positive id, 32 for id 2, with no object behind it.
// It serves as an identity only and must not be dereferenced.
const SceneObject* Source(int id) { return reinterpret_cast<const SceneObject*>(static_cast<uintptr_t>(id) * 16); }

// A rectangle of a screen, one canvas unit a pixel; clip marks the start (open) or end of a clip.
struct Item {
  int id;
  PixelBox at;
  Color color{1, 1, 1, 1};
  std::u16string text;  // a text when not empty, else a plain image
  // Unset for something drawn. A box with an area opens a clip and an empty box closes the
  // innermost one; Build tells the three kinds of item apart by this field alone.
  std::optional<PixelBox> clip;
};

Item Rect(int id, PixelBox at) { return {id, at, {1, 1, 1, 1}, {}, std::nullopt}; }
Item Label(int id, PixelBox at, std::u16string text) { return {id, at, {1, 1, 1, 1}, std::move(text), std::nullopt}; }
Item OpenClip(int id, PixelBox clip) { return {id, {}, {}, {}, clip}; }
Item CloseClip() { return {0, {}, {}, {}, PixelBox{}}; }

struct Screen {
  DrawList list;
  // One box per item in item order, with an empty box for the clip marks, so the boxes stay in
  // step with the calls made on the list.
  std::vector<PixelBox> boxes;
};

// Boxes are the items' rectangles within the clips open around them, as a painter measures them.
Screen Build(const std::vector<Item>& items) {
  Screen screen;
  // The bottom entry is the whole screen, so clips.back() is valid outside any clip as long as
  // opens and closes are balanced.
  std::vector<PixelBox> clips{{0, 0, 1000, 1000}};
  for (const Item& item : items) {
    if (item.clip && !item.clip->Empty()) {
      const PixelBox& c = *item.clip;
      screen.list.BeginClip(Source(item.id), {{static_cast<float>(c.x0), static_cast<float>(c.y0)},
                                              {static_cast<float>(c.x1), static_cast<float>(c.y1)}});
      // Holds the intersection of all open clips, so the items inside need to look at the top
      // entry only.
      clips.push_back(clips.back().Intersect(c));
      screen.boxes.push_back({});
      continue;
    }
    if (item.clip) {
      screen.list.EndClip();
      clips.pop_back();
      screen.boxes.push_back({});
      continue;
    }
    Matrix4x4 world;
    // The position goes into the matrix and only the size into the shape, so a moved item differs
    // in its matrix alone.
    world.m[0][3] = static_cast<float>(item.at.x0);
    world.m[1][3] = static_cast<float>(item.at.y0);
    if (item.text.empty()) {
      DrawList::ImageShape shape;
      shape.rectMax = {static_cast<float>(item.at.x1 - item.at.x0), static_cast<float>(item.at.y1 - item.at.y0)};
      screen.list.AddImage(Source(item.id), world, shape, "sprite", item.color);
    } else {
      DrawList::TextShape shape;
      shape.rectMax = {static_cast<float>(item.at.x1 - item.at.x0), static_cast<float>(item.at.y1 - item.at.y0)};
      screen.list.AddText(Source(item.id), world, shape, item.text, item.color);
    }
    // For kC inside kClip this gives {100, 700, 260, 750}: the clip ends at y 750 and cuts off the
    // last ten rows.
    screen.boxes.push_back(item.at.Intersect(clips.back()));
  }
  return screen;
}

// An empty box has no points to sample and counts as covered, even by an empty list.
bool Covered(const std::vector<PixelBox>& areas, const PixelBox& box) {
  // Every pixel of box lies in some area (checked on a grid fine enough for these boxes).
  for (int32_t y = box.y0; y < box.y1; y += 2)
    for (int32_t x = box.x0; x < box.x1; x += 2) {
      bool inside = false;
      for (const PixelBox& area : areas)
        inside = inside || (x >= area.x0 && x < area.x1 && y >= area.y0 && y < area.y1);
      if (!inside) return false;
    }
  return true;
}

bool Disjoint(const std::vector<PixelBox>& areas) {
  for (size_t a = 0; a < areas.size(); ++a)
    for (size_t b = a + 1; b < areas.size(); ++b)
      if (areas[a].Intersects(areas[b])) return false;
  return true;
}

// A partial overlap is enough here, so a clean box has to stay out of the areas entirely, not just
// be less than covered.
bool Touched(const std::vector<PixelBox>& areas, const PixelBox& box) {
  for (const PixelBox& area : areas)
    if (area.Intersects(box)) return true;
  return false;
}

const PixelBox kA{100, 100, 200, 200}, kB{600, 100, 700, 180}, kC{100, 700, 260, 760}, kD{700, 700, 800, 800};
const PixelBox kClip{50, 650, 300, 750};

// The cases below edit this list by index: 0 is the background, 1 kA, 2 the label, 3 to 5 the clip
// around kC, 6 kD. A new item in between shifts them.
std::vector<Item> Still() {
  return {Rect(1, {0, 0, 1000, 1000}),
          Rect(2, kA),
          Label(3, kB, u"سلام"),
          OpenClip(4, kClip),
          Rect(5, kC),
          CloseClip(),
          Rect(6, kD)};
}

struct Case {
  const char* name;
  std::vector<Item> after;
  std::vector<PixelBox> dirty;  // must be painted again
  std::vector<PixelBox> clean;  // must not be
};

TEST(DirtyRegionTest, MarksWhatChangedCameOrWentAndNothingElse) {
  auto with = [](auto change) {
    std::vector<Item> items = Still();
    change(items);
    return items;
  };
  const PixelBox movedA{130, 110, 230, 210};
  const Case cases[] = {
      {"nothing changed", Still(), {}, {kA, kB, kC, kD}},
      {"a sprite moved: its old and new places",
       with([&](auto& items) { items[1].at = movedA; }),
       {kA, movedA},
       {kB, kC, kD}},
      {"a colour changed in place", with([](auto& items) { items[6].color.a = 0.5f; }), {kD}, {kA, kB, kC}},
      {"a text changed in place", with([](auto& items) { items[2].text = u"سلام!"; }), {kB}, {kA, kC, kD}},
      {"a sprite went away from the middle: its old place, the rest kept",
       with([](auto& items) { items.erase(items.begin() + 1); }),
       {kA},
       {kB, kC, kD}},
      {"a sprite came in the middle",
       with([](auto& items) {
         // Id 9 is new to the screen. The items behind it move up by one index and must still be
         // matched with their old selves, or kB, kC and kD would be marked.
         items.insert(items.begin() + 2, Rect(9, {400, 400, 450, 450}));
       }),
       {{400, 400, 450, 450}},
       {kA, kB, kC, kD}},
      {"a clip grew over what it holds: what it shows more",
       with([](auto& items) {
         // The clip's end moves from y 750 to 800 but kC ends at 760, so only the rows from 750 to
         // 760 are newly seen.
         items[3].clip = PixelBox{50, 650, 300, 800};
       }),
       {{100, 750, 260, 760}},
       {kA, kB, kD}},
      {"a clip moved but cuts what it holds as before",
       with([](auto& items) {
         // kC cut by this clip is still {100, 700, 260, 750}, so no pixel differs although the
         // clip itself does.
         items[3].clip = PixelBox{40, 640, 310, 750};
       }),
       {},
       {kA, kB, kC, kD}},
  };
  for (const Case& c : cases) {
    const Screen before = Build(Still()), after = Build(c.after);
    DirtyRegion region;
    const std::vector<PixelBox>& areas =
        region.Find(before.list, before.boxes, after.list, after.boxes, {0, 0, 1000, 1000});
    for (const PixelBox& box : c.dirty) EXPECT_TRUE(Covered(areas, box)) << c.name;
    for (const PixelBox& box : c.clean) EXPECT_FALSE(Touched(areas, box)) << c.name;
    EXPECT_TRUE(Disjoint(areas)) << c.name;
    // A stray area that misses the clean boxes would pass the checks above, so a case without
    // dirty boxes demands an empty result.
    if (c.dirty.empty()) {
      EXPECT_TRUE(areas.empty()) << c.name;
    }
  }
}

TEST(DirtyRegionTest, NearbyChangesShareAnAreaAndFarOnesDoNot) {
  std::vector<Item> before = Still(), after = Still();
  before.push_back(Rect(7, {300, 300, 310, 310}));
  before.push_back(Rect(8, {312, 300, 322, 310}));
  before.push_back(Rect(10, {900, 900, 910, 910}));
  after = before;
  // Recolours the three added items only. Ids 7 and 8 lie two pixels apart and share an area, id
  // 10 is far away and gets its own: two in all.
  for (size_t i = before.size() - 3; i < before.size(); ++i) after[i].color.g = 0;
  const Screen a = Build(before), b = Build(after);
  DirtyRegion region;
  const std::vector<PixelBox>& areas = region.Find(a.list, a.boxes, b.list, b.boxes, {0, 0, 1000, 1000});
  ASSERT_EQ(areas.size(), 2u);
  EXPECT_TRUE(Covered(areas, {300, 300, 322, 310}));
  EXPECT_TRUE(Covered(areas, {900, 900, 910, 910}));
}

TEST(DirtyRegionTest, ChangesThatCrossShareOneArea) {
  std::vector<Item> before{Rect(1, {100, 300, 900, 310}), Rect(2, {495, 100, 505, 900})};
  std::vector<Item> after = before;
  for (Item& item : after) item.color.b = 0;
  const Screen a = Build(before), b = Build(after);
  DirtyRegion region;
  // The joined box is 800 x 800, or 16 percent of this larger output. In a 1000 x 1000 output it
  // would be 64 percent, closer to the whole-output case of the next test.
  const std::vector<PixelBox>& areas = region.Find(a.list, a.boxes, b.list, b.boxes, {0, 0, 2000, 2000});
  EXPECT_EQ(areas, (std::vector<PixelBox>{{100, 100, 900, 900}}));
}

TEST(DirtyRegionTest, MostOfTheOutputChangedIsTheWholeOutput) {
  std::vector<Item> after = Still();
  after[0].color.r = 0.3f;  // the background under everything
  const Screen a = Build(Still()), b = Build(after);
  DirtyRegion region;
  const std::vector<PixelBox>& areas = region.Find(a.list, a.boxes, b.list, b.boxes, {0, 0, 1000, 1000});
  ASSERT_EQ(areas.size(), 1u);
  EXPECT_EQ(areas[0], (PixelBox{0, 0, 1000, 1000}));
}

TEST(DirtyRegionTest, ManyScatteredChangesAreJoinedIntoAFewAreas) {
  std::vector<Item> before;
  for (int i = 0; i < 40; ++i) {
    // Eight columns and five rows of small squares: i = 39 lands at x = 20 + 7 * 120 = 860, y = 20
    // + 4 * 190 = 780.
    const int32_t x = 20 + (i % 8) * 120, y = 20 + (i / 8) * 190;
    before.push_back(Rect(i + 1, {x, y, x + 8, y + 8}));
  }
  std::vector<Item> after = before;
  for (Item& item : after) item.at.x0 += 3, item.at.x1 += 3;
  const Screen a = Build(before), b = Build(after);
  DirtyRegion region;
  const std::vector<PixelBox>& areas = region.Find(a.list, a.boxes, b.list, b.boxes, {0, 0, 1000, 1000});
  EXPECT_LE(areas.size(), 16u);
  EXPECT_TRUE(Disjoint(areas));
  // Old and new place together: the first square goes from x 20..28 to 23..31, so 20..31 must be
  // covered.
  for (const Item& item : before)
    EXPECT_TRUE(Covered(areas, item.at.Union({item.at.x0 + 3, item.at.y0, item.at.x1 + 3, item.at.y1})));
}

}  // namespace
}  // namespace engine
