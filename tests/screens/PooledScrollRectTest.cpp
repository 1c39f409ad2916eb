#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/StackLayout.h"
#include "screens/PooledScrollRect.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

constexpr float kItemLength = 100;

// A viewport of 600 x 1000 (or 1000 x 600 for a row) centred on the canvas, its content stretched
// over it with a StackLayout, and a factory of 100-unit items that counts what it is asked for.
class PooledList : public ::testing::Test {
 protected:
  void Build(bool vertical = true, Vector2 viewSize = {600, 1000}) {
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->GetTransform().SetSizeDelta({1080, 1920});
    canvas->GetTransform().SetAnchoredPosition({540, 960});
    view = SceneObject::Create("List", canvas);
    view->GetTransform().SetSizeDelta(vertical ? viewSize : Vector2{viewSize.y, viewSize.x});
    view->AddComponent<Image>()->color = {0, 0, 0, 0};  // catches the drags
    SceneObject* contentObject = SceneObject::Create("Content", view);
    Transform& c = contentObject->GetTransform();
    c.SetAnchorMin({0, 0});
    c.SetAnchorMax({1, 1});
    c.SetSizeDelta({0, 0});
    c.SetPivot(vertical ? Vector2{0.5f, 1} : Vector2{1, 0.5f});
    contentObject->AddComponent<StackLayout>()->vertical = vertical;

    auto owned = std::make_unique<PooledScrollRect>();
    list = owned.get();
    list->content = &c;
    list->vertical = vertical;
    list->horizontal = !vertical;
    list->movementType = ScrollView::MovementType::Elastic;
    list->CreateItemCallback = [this, vertical](int32_t index, SceneObject* pooled) -> SceneObject* {
      ++asked[index];
      if (endAt >= 0 && index >= endAt) return nullptr;
      if (!pooled || alwaysNew) {
        ++created;
        pooled = SceneObject::Create("Item");
      }
      const float length = emptyFrom >= 0 && index >= emptyFrom ? 0 : kItemLength;
      pooled->GetTransform().SetSizeDelta(vertical ? Vector2{600, length} : Vector2{length, 600});
      pooled->SetName("Item" + std::to_string(index));
      return pooled;
    };
    view->AttachDeferred(std::move(owned));
    view->RunCreation(*list);
  }

  std::vector<int32_t> Live() const {
    std::vector<int32_t> indices;
    for (const auto& item : list->VirtualItems()) indices.push_back(item.index);
    return indices;
  }
  static std::vector<int32_t> Range(int32_t first, int32_t last) {
    std::vector<int32_t> indices;
    for (int32_t i = first; i <= last; ++i) indices.push_back(i);
    return indices;
  }
  SceneObject* LiveItem(int32_t index) const {
    for (const auto& item : list->VirtualItems())
      if (item.index == index) return item.item;
    return nullptr;
  }
  Transform& Content() const { return *list->content; }
  // Scrolls the content toward the end of the list (down, or to the left for a row) and lets a frame run.
  void ScrollBy(float distance) {
    Vector2 p = Content().AnchoredPosition();
    if (list->vertical)
      p.y += distance;
    else
      p.x += distance;
    Content().SetAnchoredPosition(p);
    test.Step();
  }

  TestEngine test;
  SceneObject* view = nullptr;
  PooledScrollRect* list = nullptr;
  std::map<int32_t, int> asked;
  int created = 0;
  int32_t endAt = -1;
  int32_t emptyFrom = -1;  // items from this index on have no length
  bool alwaysNew = false;  // the factory makes a new item even when handed a pooled one
};

}  // namespace

TEST_F(PooledList, FillsTheViewportFromTheFirstIndex) {
  Build();
  test.Step();
  EXPECT_EQ(Live(), Range(0, 9)) << "ten items of 100 fill 1000 exactly";
  EXPECT_EQ(created, 10);
  EXPECT_EQ(list->MaxIndex(), -1) << "the end of the data is not known yet";
  EXPECT_FLOAT_EQ(LiveItem(0)->GetTransform().WorldCorners()[1].y, view->GetTransform().WorldCorners()[1].y)
      << "the first item's top is the viewport's top";
}

TEST_F(PooledList, ItemsComeAndGoAtBothEdgesWhileTheVisibleOnesStayPut) {
  Build();
  test.Step();
  struct Step {
    float scroll;
    std::vector<int32_t> live;
  };
  // Scrolling down releases what left at the top (keeping at most one item beyond the edge) and
  // adds at the bottom; scrolling up does the reverse.
  const std::vector<Step> steps = {
      {250, Range(2, 12)},  {40, Range(2, 12)},   {1000, Range(12, 22)},
      {-30, Range(12, 22)}, {-80, Range(11, 21)}, {-990, Range(1, 11)},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE("scroll " + std::to_string(step.scroll));
    // An item that stays alive through the step is where the scroll alone puts it.
    const int32_t kept = step.live.front() + 3;
    SceneObject* watched = LiveItem(kept);
    const float before = watched ? watched->GetTransform().Position().y : 0;
    ScrollBy(step.scroll);
    EXPECT_EQ(Live(), step.live);
    if (watched && LiveItem(kept) == watched) {
      EXPECT_NEAR(watched->GetTransform().Position().y, before + step.scroll, 1e-3f);
    }
    // Every live item is active under the content, in order, one after another.
    for (size_t i = 1; i < list->VirtualItems().size(); ++i)
      EXPECT_FLOAT_EQ(list->VirtualItems()[i - 1].item->GetTransform().OffsetMin().y,
                      list->VirtualItems()[i].item->GetTransform().OffsetMax().y);
  }
  EXPECT_EQ(list->PoolSize() + list->VirtualItems().size(), static_cast<size_t>(created));

  // Past the start the content springs back; at the very start nothing is released at the bottom.
  ScrollBy(-200);
  EXPECT_EQ(Live(), Range(0, 11));
  test.Step(60);
  EXPECT_EQ(Live(), Range(0, 11));
  EXPECT_NEAR(Content().OffsetMax().y, 0, 0.5f) << "the first item is back at the top";
}

TEST_F(PooledList, ScrollingThroughAThousandItemsReusesTheFirstDozen) {
  Build();
  test.Step();
  for (int frame = 0; frame < 2500; ++frame) ScrollBy(40);
  EXPECT_EQ(Live().front(), 999);
  for (int frame = 0; frame < 2500; ++frame) ScrollBy(-40);
  EXPECT_EQ(Live().front(), 0);
  EXPECT_LE(created, 12) << "released items are reused before any new one is made";
  EXPECT_EQ(list->PoolSize() + list->VirtualItems().size(), static_cast<size_t>(created));
}

TEST_F(PooledList, AFactoryThatReturnsNoneFixesTheEndOfTheData) {
  Build();
  endAt = 20;
  test.Step();
  for (int i = 0; i < 40; ++i) ScrollBy(150);
  EXPECT_EQ(list->MaxIndex(), 20);
  EXPECT_EQ(asked[20], 1) << "index 20 is asked for once";
  EXPECT_FALSE(asked.contains(21));
  EXPECT_EQ(Live().back(), 19);
  test.Step(120);
  EXPECT_EQ(Live().back(), 19);
  EXPECT_LE(Live().front(), 10);
  EXPECT_NEAR(Content().OffsetMin().y, 0, 0.5f) << "the content springs back: the last item rests at the bottom";
}

TEST_F(PooledList, RefreshPoolsEveryItemAndRefillsFromTheStart) {
  Build(true, {600, 3000});
  test.Step();
  ASSERT_EQ(Live(), Range(0, 29));
  list->Refresh(5);
  EXPECT_TRUE(list->VirtualItems().empty());
  EXPECT_EQ(list->PoolSize(), 30u);
  for (int i = 0; i < 30; ++i) EXPECT_FALSE(list->content->Child(static_cast<size_t>(i))->Owner().ActiveSelf());
  test.Step();
  EXPECT_EQ(Live(), Range(0, 4));
  EXPECT_EQ(list->PoolSize(), 25u);
  EXPECT_EQ(created, 30) << "the refill took pooled items";
  test.Step(10);
  EXPECT_EQ(Live(), Range(0, 4));
}

TEST_F(PooledList, WithoutDataTheListNeitherAddsNorRemoves) {
  Build();
  bool haveData = false;
  list->HaveItemCallback = [&] { return haveData; };
  test.Step(3);
  EXPECT_TRUE(Live().empty());
  haveData = true;
  test.Step();
  EXPECT_EQ(Live(), Range(0, 9));
  haveData = false;
  ScrollBy(450);
  EXPECT_EQ(Live(), Range(0, 9)) << "nothing released or added while it has no data";
}

TEST_F(PooledList, ADragGoesOnThroughTheContentJumps) {
  Build();
  test.Step();
  // Press on the fifth row and drag up by 30 a frame: rows leave at the top as the player drags,
  // and each release moves the content; the row under the finger stays under it all the same.
  Vector2 pointer = {540, 960};
  test.Backend().SetPointer(pointer, true);
  test.Step();
  pointer.y += 20;  // past the drag threshold
  test.Backend().SetPointer(pointer, true);
  test.Step();
  ASSERT_TRUE(list->IsDragging());
  SceneObject* row = LiveItem(5);
  ASSERT_NE(row, nullptr);
  const float offset = row->GetTransform().Position().y - pointer.y;
  bool jumped = false;
  for (int frame = 0; frame < 20; ++frame) {
    pointer.y += 30;
    test.Backend().SetPointer(pointer, true);
    const float contentBefore = Content().AnchoredPosition().y;
    test.Step();
    jumped = jumped || Content().AnchoredPosition().y < contentBefore;  // a release at the top moved it back
    EXPECT_TRUE(list->IsDragging()) << "frame " << frame;
    ASSERT_EQ(LiveItem(5), row) << "the row under the finger stays alive";
    EXPECT_NEAR(row->GetTransform().Position().y - pointer.y, offset, 1e-3f) << "frame " << frame;
  }
  EXPECT_TRUE(jumped);
  EXPECT_EQ(Live().front(), 5) << "600 up: rows 0 to 4 released, one kept beyond the top";
  test.Backend().LiftPointer();
  test.Step();
  EXPECT_FALSE(list->IsDragging());
}

TEST_F(PooledList, ARowRunsFromTheRightAndPoolsAtBothEnds) {
  Build(false);
  test.Step();
  EXPECT_EQ(Live(), Range(0, 9));
  EXPECT_FLOAT_EQ(LiveItem(0)->GetTransform().WorldCorners()[2].x, view->GetTransform().WorldCorners()[2].x)
      << "the first item stands at the right edge";
  ScrollBy(350);  // the content moves right: later items come in from the left
  EXPECT_EQ(Live(), Range(3, 13));
  ScrollBy(-350);
  EXPECT_EQ(Live(), Range(0, 13)) << "at the very start nothing is released at the far end";
}

TEST_F(PooledList, AFlingRunsOnPastTheEdgesThatAreFilledAsItMoves) {
  Build();
  test.Step();
  Vector2 pointer = {540, 700};
  test.Backend().SetPointer(pointer, true);
  test.Step();
  for (int frame = 0; frame < 6; ++frame) {
    pointer.y += 40;
    test.Backend().SetPointer(pointer, true);
    test.Step();
  }
  test.Backend().LiftPointer();
  test.Step();
  const int32_t released = Live().front();
  ASSERT_GT(list->Velocity().y, 1000);
  test.Step(300);
  EXPECT_GT(Live().front(), released + 8) << "inertia carries the list on through many items";
  EXPECT_EQ(list->Velocity().y, 0) << "and it comes to rest";
}

namespace {

// A flick at `speed` units a frame (negative: toward the start), `frames` long, on a list scrolled
// well away from its start.
struct Flick {
  float speed;
  int frames;
};
void PrintTo(const Flick& f, std::ostream* out) { *out << f.speed << " a frame for " << f.frames << " frames"; }

class PooledListFlick : public PooledList, public ::testing::WithParamInterface<Flick> {};

}  // namespace

// Rows come and go at the top on almost every frame of a quick flick; none of them may cost the
// flick its speed, while the finger drags or after it has let go.
TEST_P(PooledListFlick, KeepsItsVelocityThroughRowsAddedAndRemovedAtTheTop) {
  const Flick flick = GetParam();
  Build();
  test.Step();
  ScrollBy(5000);
  Vector2 pointer = {540, flick.speed > 0 ? 500.0f : 1400.0f};
  test.Backend().SetPointer(pointer, true);
  test.Step();
  pointer.y += flick.speed > 0 ? 20.0f : -20.0f;  // past the drag threshold
  test.Backend().SetPointer(pointer, true);
  test.Step();
  ASSERT_TRUE(list->IsDragging());

  const float perSecond = flick.speed * 60;
  int topChanges = 0;
  for (int frame = 0; frame < flick.frames; ++frame) {
    pointer.y += flick.speed;
    test.Backend().SetPointer(pointer, true);
    const int32_t first = Live().front();
    test.Step();
    topChanges += Live().front() != first ? 1 : 0;
    EXPECT_NEAR(list->Velocity().y, perSecond, 1e-2f * std::abs(perSecond)) << "dragging, frame " << frame;
  }
  EXPECT_GT(topChanges, 0) << "the flick moved rows at the top while dragging";

  test.Backend().LiftPointer();
  test.Step();
  const float decay = std::pow(list->decelerationRate, 1.0f / 60);
  float velocity = list->Velocity().y;
  EXPECT_NEAR(velocity, perSecond * decay, 1e-2f * std::abs(perSecond)) << "the release keeps the speed";
  topChanges = 0;
  for (int frame = 0; frame < 20; ++frame) {
    const int32_t first = Live().front();
    test.Step();
    topChanges += Live().front() != first ? 1 : 0;
    EXPECT_NEAR(list->Velocity().y, velocity * decay, 1e-2f * std::abs(velocity)) << "coasting, frame " << frame;
    velocity = list->Velocity().y;
  }
  EXPECT_GT(topChanges, 0) << "rows moved at the top while coasting";
}

INSTANTIATE_TEST_SUITE_P(Lengths, PooledListFlick,
                         ::testing::Values(Flick{40, 6}, Flick{100, 4}, Flick{130, 8}, Flick{250, 3}, Flick{-100, 5},
                                           Flick{-130, 3}),
                         [](const ::testing::TestParamInfo<Flick>& param) {
                           const Flick& f = param.param;
                           return std::string(f.speed < 0 ? "Back" : "On") +
                                  std::to_string(static_cast<int>(std::abs(f.speed))) + "For" +
                                  std::to_string(f.frames);
                         });

TEST_F(PooledList, AnItemOfNoLengthIsReportedOnceAndEndsTheFillingOfItsFrame) {
  LogCapture log;
  Build();
  emptyFrom = 3;
  for (int frame = 1; frame <= 5; ++frame) {
    test.Step();
    EXPECT_LE(Live().size(), static_cast<size_t>(3 + frame))
        << "one item of no length a frame at most, frame " << frame;
  }
  EXPECT_EQ(Live().front(), 0);
  int reports = 0;
  for (const std::string& line : log.Lines()) reports += line.find("no length") != std::string::npos ? 1 : 0;
  EXPECT_EQ(reports, 1);
}

TEST_F(PooledList, TopItemsAreReleasedWhenTheContentMovesExactlyOneItemAFrame) {
  Build();
  test.Step();
  for (int frame = 1; frame <= 30; ++frame) {
    ScrollBy(kItemLength);
    EXPECT_EQ(Live().front(), frame - 1) << "one item kept beyond the top, frame " << frame;
    EXPECT_LE(Live().size(), 11u) << "frame " << frame;
  }
}

TEST_F(PooledList, APooledItemIsKeptWhenTheFactoryMakesANewOne) {
  Build();
  alwaysNew = true;
  test.Step();
  for (int frame = 0; frame < 20; ++frame) ScrollBy(70);
  for (int frame = 0; frame < 20; ++frame) ScrollBy(-70);
  ASSERT_GT(created, 12);
  EXPECT_EQ(list->PoolSize() + list->VirtualItems().size(), static_cast<size_t>(created))
      << "every item made is live or in the pool";
  EXPECT_EQ(Content().ChildCount(), static_cast<size_t>(created)) << "and none was left out of the content";
}
