/*
 * Drives a stack of back-button callbacks in two ways: a simulated key press followed by one
 * engine frame, or a direct ApplyBack() call. Either way one trigger runs at most one entry, the
 * newest. The callbacks append letters to one shared string, so its content gives the order in
 * which the entries ran, and the tests follow that string, the count and HaveAction() to see which
 * entries are left.
 */
#include "frame/BackManager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "support/TestEngine.h"

using namespace engine;
using TavroWordGame::BackManager;

namespace {

// Reads the stack in its own per-frame step, as the main menu does before opening its exit panel.
class StackReader : public Component {
 public:
  bool sawEntry = false;

 protected:
  void Update() override {
    // Written only in a frame with a press, so the answer outlasts the frames that follow.
    if (Input::GetBackDown()) sawEntry = BackManager::Instance()->HaveAction();
  }
};

class BackManagerTest : public ::testing::Test {
 protected:
  void PressBack() {
    test.Backend().PressBack();
    test.Step();
  }

  // Must stay above stack: members are initialised in declaration order, and Instance() is to be
  // called with this engine already built.
  TestEngine test;
  BackManager* stack = BackManager::Instance();
  std::string ran;
};

}  // namespace

TEST_F(BackManagerTest, ThePressRunsTheNewestEntryOnePerFrame) {
  PressBack();  // empty: nothing happens
  stack->AddAction([this] { ran += "A"; });
  stack->AddAction([this] { ran += "B"; });
  EXPECT_EQ(stack->ActionCount(), 2);
  PressBack();
  EXPECT_EQ(ran, "B");
  PressBack();
  EXPECT_EQ(ran, "BA");
  EXPECT_FALSE(stack->HaveAction());
  PressBack();
  EXPECT_EQ(ran, "BA");
  test.Step(3);  // no press, nothing runs
  EXPECT_EQ(ran, "BA");
}

TEST_F(BackManagerTest, AnEntryThatIsNoCallbackIsRemovedByOnePress) {
  stack->AddAction([this] { ran += "A"; });
  stack->AddAction(nullptr);
  PressBack();
  EXPECT_EQ(ran, "");
  EXPECT_EQ(stack->ActionCount(), 1);
  PressBack();
  EXPECT_EQ(ran, "A");
}

TEST_F(BackManagerTest, AfterTheCallbackTheNewestEntryOfThatMomentIsRemoved) {
  // A callback that pushes: the new entry goes, the pushing one stays.
  stack->AddAction([this] {
    ran += "P";
    stack->AddAction([this] { ran += "N"; });
  });
  // The stack goes from P to P, N and back to P, so the second call runs P again and N never runs.
  stack->ApplyBack();
  EXPECT_EQ(ran, "P");
  EXPECT_EQ(stack->ActionCount(), 1);
  stack->ApplyBack();
  EXPECT_EQ(ran, "PP");
  stack->RemoveAllActions();

  // A callback that pops: it takes itself, and the step after it takes the next one as well.
  ran.clear();
  stack->AddAction([this] { ran += "A"; });
  stack->AddAction([this] { ran += "B"; });
  stack->AddAction([this] {
    ran += "C";
    stack->RemoveLastAction();
  });
  // C takes itself off, which leaves A, B; the removal after the callback then takes B, so B never
  // runs.
  stack->ApplyBack();
  EXPECT_EQ(ran, "C");
  EXPECT_EQ(stack->ActionCount(), 1);
  stack->ApplyBack();
  EXPECT_EQ(ran, "CA");
}

TEST_F(BackManagerTest, ClearedOrDisallowedTheKeyDoesNothing) {
  stack->AddAction([this] { ran += "A"; });
  stack->AddAction([this] { ran += "A"; });
  stack->RemoveAllActions();
  PressBack();
  EXPECT_EQ(ran, "");

  stack->AddAction([this] { ran += "B"; });
  stack->AllowBack = false;
  PressBack();
  EXPECT_EQ(ran, "") << "the key is ignored";
  stack->ApplyBack();
  EXPECT_EQ(ran, "B") << "back buttons still work";
}

TEST_F(BackManagerTest, TheStackReadsTheKeyAfterThePages) {
  auto* reader = SceneObject::Create("MainMenu")->AddComponent<StackReader>();
  stack->AddAction([this] { ran += "A"; });
  // Were the stack to update first, the entry would be gone before the reader looked and sawEntry
  // would stay false.
  PressBack();
  EXPECT_TRUE(reader->sawEntry) << "the page saw the entry that the same press then ran";
  EXPECT_EQ(ran, "A");
  PressBack();
  EXPECT_FALSE(reader->sawEntry);
}

TEST_F(BackManagerTest, TheStackIsMadeOnceAsItsOwnObject) {
  EXPECT_EQ(BackManager::Instance(), stack);
  EXPECT_EQ(stack->GameObject().Name(), "BackManager");
  SceneObject::Destroy(&stack->GameObject());
  BackManager* again = BackManager::Instance();
  EXPECT_NE(again, nullptr);
  EXPECT_FALSE(again->HaveAction());
}
