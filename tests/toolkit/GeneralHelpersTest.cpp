/*
 * Pins the results of the toolkit's small helpers, one group at a time: arrays, scalar and vector
 * maths, strings, child search, buttons, the scene singleton, pooling, random draws and the
 * attribute types. The pure helpers are called with literal values, while tests that create scene
 * objects construct a TestEngine first. Several expectations record differences between helpers
 * that look alike, such as which bound wins in a clamp or which operand is subtracted, so making
 * such helpers uniform breaks callers and fails here. Where a helper can find nothing, the tests
 * also fix the form of that answer: null, -1 or an empty list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "screens/FreeCoinItem.h"
#include "support/TestEngine.h"
#include "toolkit/ArrayHelper.h"
#include "toolkit/ButtonHelper.h"
#include "toolkit/ExposeMethodInEditorAttribute.h"
#include "toolkit/FindHelper.h"
#include "toolkit/MathHelper.h"
#include "toolkit/PoolHelper.h"
#include "toolkit/RandomHelper.h"
#include "toolkit/SceneBehaviourHelper.h"
#include "toolkit/SeparatorAttribute.h"
#include "toolkit/StringHelper.h"
#include "toolkit/VectorHelper.h"

using namespace ZintarEngine;
using engine::Vector2;
using engine::Vector3;

namespace {

using Letters = ArrayHelper::Array<char>;

// RemoveItemAtLast drops the last item by default, but a second argument is an index from the
// front: 1 drops 'b' and 0 drops 'a'. An index past the end, 5 of 3 items, gives back the same
// contents. The comparison with abc after the removals shows that none of them edited the array
// passed in.
TEST(ArrayHelperTest, EditsReturnNewArraysAndLeaveTheInputAlone) {
  const Letters abc = std::vector<char>{'a', 'b', 'c'};
  EXPECT_EQ(ArrayHelper::RemoveItemAtLast(abc), Letters(std::vector<char>{'a', 'b'}));
  EXPECT_EQ(ArrayHelper::RemoveItemAtLast(abc, 1), Letters(std::vector<char>{'a', 'c'}));
  EXPECT_EQ(ArrayHelper::RemoveItemAtLast(abc, 5), abc);
  EXPECT_EQ(ArrayHelper::RemoveItemAtLast(abc, 0), Letters(std::vector<char>{'b', 'c'}));
  EXPECT_EQ(ArrayHelper::RemoveItemAtFirst(abc), Letters(std::vector<char>{'b', 'c'}));
  EXPECT_EQ(ArrayHelper::RemoveItemAtFirst(Letters(std::vector<char>{})), Letters(std::vector<char>{}));
  EXPECT_EQ(ArrayHelper::RemoveItemAtFirst(Letters()), Letters()) << "null for null";
  EXPECT_EQ(abc, Letters(std::vector<char>{'a', 'b', 'c'}));
  // The two adding helpers work on the plain vector, so the nullable array is dereferenced here;
  // that is valid only because abc holds one.
  EXPECT_EQ(ArrayHelper::AddNewItemAtFirst(*abc, 'z'), (std::vector<char>{'z', 'a', 'b', 'c'}));
  EXPECT_EQ(ArrayHelper::AddNewItemAtLast(*abc, 'z'), (std::vector<char>{'a', 'b', 'c', 'z'}));
}

TEST(ArrayHelperTest, ShufflesNullsAndIndexes) {
  const std::vector<int> numbers{1, 2, 3, 4, 5, 6, 7, 8};
  std::vector<int> shuffled = ArrayHelper::ShuffleArray(numbers);
  EXPECT_EQ(shuffled, ArrayHelper::ShuffleArray(numbers)) << "a default-seeded generator each call";
  // Sorting takes the order out of the comparison, so what remains is that no number was lost or
  // doubled.
  std::sort(shuffled.begin(), shuffled.end());
  EXPECT_EQ(shuffled, numbers);
  int a = 0, b = 0;
  const std::vector<int*> pointers{&a, nullptr, &b, nullptr};
  EXPECT_EQ(ArrayHelper::RemoveNulls(pointers), (std::vector<int*>{&a, &b}));
  // The predicate marks what to remove, not what to keep: the even numbers answer true and go,
  // leaving 1, 3, 5, 7.
  EXPECT_EQ(ArrayHelper::RemoveNulls<int>(numbers, [](const int& n) { return n % 2 == 0; }),
            (std::vector<int>{1, 3, 5, 7}));
  // The first match counts and null is a value like others: with nulls at 1 and 3 the answer is 1.
  // An absent item gives -1. The element type is spelt out for nullptr, which has a type of its
  // own.
  EXPECT_EQ(ArrayHelper::GetIndex(pointers, &b), 2);
  EXPECT_EQ(ArrayHelper::GetIndex<int*>(pointers, nullptr), 1);
  int c = 0;
  EXPECT_EQ(ArrayHelper::GetIndex(pointers, &c), -1);
}

// The generator's seed is fixed, so each length has its one order; over many lengths a shuffle
// that returned its input, or left the first item first, would show.
TEST(ArrayHelperTest, AShuffleMovesTheItemsOfEveryLength) {
  int firstStaysFirst = 0;
  for (int length = 5; length <= 16; ++length) {
    SCOPED_TRACE(length);
    std::vector<int> items(static_cast<size_t>(length));
    std::iota(items.begin(), items.end(), 0);
    std::vector<int> shuffled = ArrayHelper::ShuffleArray(items);
    EXPECT_NE(shuffled, items);
    // The items start as 0, 1, 2 and so on, so a 0 in front means the first item did not move; the
    // comparison adds 1 or 0.
    firstStaysFirst += shuffled.front() == 0;
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, items) << "a permutation of the input";
  }
  // Twelve lengths are tried. An even shuffle keeps the first item with chance 1/length, about 1.3
  // times over lengths 5 to 16, while one that never moved it would count 12. The limit of 4
  // leaves room for chance and still catches that.
  EXPECT_LE(firstStaysFirst, 4);
}

TEST(MathHelperTest, DistancesAndTheBoundedLerp) {
  // The plain and Sign forms compare magnitudes, not positions: |-7| and |3| differ by 4, and 3 -
  // 7 gives -4. Only the FullSign forms use the signed values, so 3 - (-7) gives 10.
  EXPECT_EQ(MathHelper::DistanceInt(-7, 3), 4);
  EXPECT_EQ(MathHelper::DistanceIntSign(3, -7), -4);
  EXPECT_EQ(MathHelper::DistanceIntFullSign(3, -7), 10);
  EXPECT_FLOAT_EQ(MathHelper::DistanceFloatFullSign(3, -7), -10) << "the opposite order of the integer form";
  EXPECT_FLOAT_EQ(MathHelper::DistanceFloatFullSign(-7, 3), 10);
  // Magnitudes again, as in the integer form: 2.5 - 1 = 1.5, although the values lie 3.5 apart.
  EXPECT_FLOAT_EQ(MathHelper::DistanceFloat(-2.5f, 1), 1.5f);
  EXPECT_FLOAT_EQ(MathHelper::Lerp(0, 1, 0.3f), 0.3f);
  // A factor above 1 is held at 1, so the result stops at the end value instead of running on to
  // 2.
  EXPECT_FLOAT_EQ(MathHelper::Lerp(0, 1, 2), 1);
  EXPECT_FLOAT_EQ(MathHelper::Lerp(1, 0, 0.3f), 0.7f);
  EXPECT_FLOAT_EQ(MathHelper::Lerp(2, 2, 5), 2);
  EXPECT_FLOAT_EQ(MathHelper::ToDegrees(3.14159265f), 180.0f);
  // This conversion keeps x and z and drops y; VectorHelper::ConvertV3toV2 keeps x and y, so the
  // two are not interchangeable.
  EXPECT_EQ(MathHelper::V3toV2_Z({1, 2, 3}), (Vector2{1, 3}));
}

// The bounds are crossed on purpose, minimum 5 and maximum 3, because only then does the order of
// the two tests show. The vector Clamp gives 3 for values below, between and above them: whatever
// the minimum raises, the maximum still lowers.
TEST(VectorHelperTest, ClampLetsMaxWinWhileTheScalarClampLetsMinWin) {
  for (const float x : {-10.0f, 4.0f, 10.0f}) {
    EXPECT_EQ(VectorHelper::Clamp(Vector2{x, x}, {5, 5}, {3, 3}), (Vector2{3, 3})) << x;
    EXPECT_EQ(VectorHelper::Clamp(Vector3{x, x, x}, {5, 5, 5}, {3, 3, 3}), (Vector3{3, 3, 3})) << x;
  }
  // Here a component below the minimum takes it and is not lowered again: 1 becomes 5. The 10 is
  // not below 5, so the maximum applies and gives 3.
  EXPECT_EQ(VectorHelper::ClampMathF(Vector2{1, 10}, {5, 5}, {3, 3}), (Vector2{5, 3}));
  EXPECT_EQ(VectorHelper::ClampMax(Vector3{1, 9, 4}, {3, 3, 3}), (Vector3{1, 3, 3}));
  // Each component is bounded by itself: 1 rises to 3 while 9 stays.
  EXPECT_EQ(VectorHelper::ClampMin(Vector2{1, 9}, {3, 3}), (Vector2{3, 9}));
  EXPECT_EQ(VectorHelper::ConvertV3toV2({1, 2, 3}), (Vector2{1, 2}));
}

// The result is the object's own yaw minus the yaw toward the point. Facing +x is a yaw of 90 and
// +z lies at 0, which gives +90. The point at -z is a quarter turn the other way, so the absolute
// form gives 90 as well.
TEST(VectorHelperTest, TheYawTowardATarget) {
  TestEngine test;
  engine::SceneObject* object = engine::SceneObject::Create("Looker");
  object->GetTransform().SetEulerAngles({0, 90, 0});
  EXPECT_NEAR(VectorHelper::DistanceY(object->GetTransform(), {10, 0, 0}), 0, 1e-3f) << "already facing +x";
  EXPECT_NEAR(VectorHelper::DistanceY(object->GetTransform(), {0, 0, 10}), 90, 1e-3f);
  EXPECT_NEAR(VectorHelper::DistanceYAbs(object->GetTransform(), {0, 0, -10}), 90, 1e-3f);
}

TEST(StringHelperTest, MoneyFormatAndNameLookups) {
  // The negative cases guard the grouping against counting the sign as a digit: -123 must not
  // become "-,123". The values 999 and 1000000 stand on either side of needing separators.
  for (const auto& [value, text] : std::vector<std::pair<int64_t, std::string>>{{1234, "1,234"},
                                                                                {123456, "123,456"},
                                                                                {1234567, "1,234,567"},
                                                                                {-1234, "-1,234"},
                                                                                {-123, "-123"},
                                                                                {999, "999"},
                                                                                {0, "0"},
                                                                                {1000000, "1,000,000"}})
    EXPECT_EQ(StringHelper::MoneyFormat(value), text) << value;
  // With a name listed twice, the index of the first is returned.
  EXPECT_EQ(StringHelper::CheckExistName("b", {"a", "b", "b"}), 1);
  EXPECT_EQ(StringHelper::CheckExistName("z", {"a"}), -1);

  TestEngine test;
  engine::SceneObject* first = engine::SceneObject::Create("First");
  engine::SceneObject* second = engine::SceneObject::Create("Second");
  const std::vector<const engine::Component*> images{first->AddComponent<engine::Image>(),
                                                     second->AddComponent<engine::Image>()};
  // The names are those of the objects that own the components.
  EXPECT_EQ(StringHelper::GetStringNames(images), (std::vector<std::string>{"First", "Second"}));
  EXPECT_EQ(StringHelper::CheckExistName("Second", images), 1);
  // Given objects, the lookup returns the component of the asked type on the object of that name.
  // A matching name is not enough: "Second" has no Button, so the next lookup gives null.
  EXPECT_EQ(StringHelper::CheckExistName<engine::Image>("Second", {first, second}),
            second->GetComponent<engine::Image>());
  EXPECT_EQ(StringHelper::CheckExistName<engine::Button>("Second", {first, second}), nullptr);
}

// The tree holds two objects named "Deep": one under A, and a later child directly under Root. A
// search level by level would return the shallow one, so expecting the deeper one fixes the order
// of visits.
TEST(FindHelperTest, SearchesDepthFirstBelowTheStart) {
  TestEngine test;
  engine::SceneObject* root = engine::SceneObject::Create("Root");
  engine::SceneObject* a = engine::SceneObject::Create("A", root);
  engine::SceneObject* deep = engine::SceneObject::Create("Deep", a);
  engine::SceneObject* b = engine::SceneObject::Create("Deep", root);
  deep->AddComponent<engine::TextLabel>();
  b->AddComponent<engine::TextLabel>();
  EXPECT_EQ(FindHelper::FindChild(root->GetTransform(), "Deep"), &deep->GetTransform()) << "a child's children first";
  EXPECT_EQ(FindHelper::FindChild(root->GetTransform(), "Root"), nullptr) << "the start is never tested";
  EXPECT_EQ(FindHelper::FindChild<engine::TextLabel>(root->GetTransform()), deep->GetComponent<engine::TextLabel>());
  EXPECT_EQ(FindHelper::FindChilds<engine::TextLabel>(deep->GetTransform()), std::nullopt) << "no children: null";
  // Children without a match give an empty list, while a start without children gives null.
  // Callers have to test for null before they use the list.
  EXPECT_EQ(FindHelper::FindChilds<engine::Button>(root->GetTransform()), std::vector<engine::Button*>{});
  EXPECT_EQ(FindHelper::FindChilds<engine::TextLabel>(root->GetTransform())->size(), 2u);
}

TEST(ComponentHelpersTest, ButtonListenersAndAddOrGet) {
  TestEngine test;
  engine::SceneObject* object = engine::SceneObject::Create("Button");
  engine::Button& button = SceneObjectHelper::AddOrGetComponent<engine::Button>(*object);
  // Starting from a component, the search covers the object it sits on, so asking a Button for a
  // Button returns that same one.
  EXPECT_EQ(&SceneBehaviourHelper::AddOrGetComponent<engine::Button>(button), &button) << "found, not added again";
  std::string calls;
  button.onClick.AddListener([&] { calls += "old "; });
  // Adding keeps the listeners already there and appends the new ones in list order.
  ButtonHelper::AddListener(button, {[&] { calls += "a "; }, [&] { calls += "b "; }});
  button.onClick.Invoke();
  EXPECT_EQ(calls, "old a b ");
  calls.clear();
  // Setting drops every earlier listener first, so "old", "a" and "b" no longer run.
  ButtonHelper::SetListener(button, [&] { calls += "only "; });
  button.onClick.Invoke();
  EXPECT_EQ(calls, "only ");
  calls.clear();
  ButtonHelper::SetListener(button, {[&] { calls += "x "; }, [&] { calls += "y "; }});
  button.onClick.Invoke();
  EXPECT_EQ(calls, "x y ");
}

// Passes itself as the template argument, so that Instance() looks for and returns this type.
class Keeper : public SceneBehaviourHelper::SceneBehaviourSingleton<Keeper> {};

TEST(ComponentHelpersTest, TheSingletonIsTheOneMadeOrTheOneInTheSceneNeverANewOne) {
  TestEngine test;
  EXPECT_EQ(Keeper::Instance(), nullptr);
  engine::SceneObject* object = engine::SceneObject::Create("Keeper");
  Keeper* keeper = object->AddComponent<Keeper>();
  EXPECT_EQ(Keeper::Instance(), keeper);
  engine::SceneObject::Destroy(object);
  // A frame is run after Destroy before the singleton is asked for again. From there on keeper
  // must not be dereferenced.
  test.Step();
  EXPECT_EQ(Keeper::Instance(), nullptr);
}

// The pool reads an item's active flag as "in use". Path and parent are set before the first
// GetActive, since that call already builds an item from the template under the parent.
TEST(PoolHelperTest, GetActiveMakesNewItemsUntilOneIsReleased) {
  TestEngine test;
  engine::SceneObject* list = engine::SceneObject::Create("List");
  PoolHelper::PoolManager<TavroWordGame::FreeCoinItem> pool;
  pool.templatePath = "Pages/FreeCoinPopUp/FreeCoinItem";
  pool.parent = &list->GetTransform();
  TavroWordGame::FreeCoinItem* first = pool.GetActive();
  TavroWordGame::FreeCoinItem* second = pool.GetActive();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(list->GetTransform().ChildCount(), 2u);
  // Switching the item off is the whole release; the pool is not told.
  first->GameObject().SetActive(false);
  // Get hands the item out without switching it on, so it still counts as free and the following
  // GetActive returns the same one. GetActive is the call that claims it.
  EXPECT_EQ(pool.Get(), first) << "the released item comes back";
  EXPECT_FALSE(first->GameObject().ActiveSelf()) << "still inactive from Get";
  EXPECT_EQ(pool.GetActive(), first);
  EXPECT_TRUE(first->GameObject().ActiveSelf());
  // Reuse added nothing: four requests were served by two items.
  EXPECT_EQ(pool.Items().size(), 2u);

  engine::LogCapture log;
  PoolHelper::PoolManager<TavroWordGame::FreeCoinItem> broken;
  broken.templatePath = "Pages/NoSuchItem";
  EXPECT_EQ(broken.GetActive(), nullptr);
}

TEST(RandomHelperTest, TheThreeSeriesDrawWithinTheRange) {
  const std::vector<char> letters{'a', 'b', 'c'};
  for (int i = 0; i < 50; ++i) {
    // The upper bound is excluded, so 2 to 5 can give 2, 3 or 4.
    for (const int32_t r : {RandomHelper::RangeL(2, 5), RandomHelper::RangeM(2, 5), RandomHelper::RangeH(2, 5)}) {
      EXPECT_GE(r, 2);
      EXPECT_LT(r, 5);
    }
    EXPECT_NE(std::find(letters.begin(), letters.end(), RandomHelper::GetChooseL(letters)), letters.end());
    // The range 1 to 2 holds index 1 alone, which makes this random pick certain.
    EXPECT_EQ(RandomHelper::GetRangeM(letters, 1, 2), 'b');
  }
  // Over many draws from a fixed seed, every value of the range comes, and every item.
  engine::Random::Seed(7);
  // Sets keep one of each value, so equality shows both that nothing outside the range was drawn
  // and that nothing inside it was missed. With three values and 300 draws a gap is very unlikely,
  // and the fixed seed makes the outcome repeatable.
  std::set<int32_t> drawn;
  std::set<char> chosen;
  for (int i = 0; i < 300; ++i) {
    drawn.insert(RandomHelper::RangeL(2, 5));
    chosen.insert(RandomHelper::GetChooseL(letters));
  }
  EXPECT_EQ(drawn, (std::set<int32_t>{2, 3, 4}));
  EXPECT_EQ(chosen, (std::set<char>{'a', 'b', 'c'}));
  // Within one second of the game clock, the M series repeats its draw.
  EXPECT_EQ(RandomHelper::RangeM(0, 1000000), RandomHelper::RangeM(0, 1000000));
}

TEST(EditorAttributesTest, CarryTheirDataAndNothingElse) {
  // Declaring these constexpr is itself a check: it compiles only while the attributes can be
  // built at compile time.
  constexpr SeparatorAttribute untitled;
  constexpr ZintarEngine::SeparatorAttribute titled("Rewards");
  constexpr ExposeMethodInEditorAttribute button("Refresh");
  static_assert(untitled.title().empty());
  EXPECT_EQ(titled.title(), "Rewards");
  EXPECT_EQ(button.name(), "Refresh");
}

}  // namespace
