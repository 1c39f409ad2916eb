#include "toolkit/Singleton.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

using TavroWordGame::Singleton;

namespace {

class Probe : public engine::Component {};

class SingletonTest : public ::testing::Test {
 protected:
  TestEngine test;
  engine::WeakRef<Probe> instance;
};

TEST_F(SingletonTest, MadeOnceThenTheSameOne) {
  Probe* made = Singleton::Made(instance, "Probe");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GameObject().Name(), "Probe");
  EXPECT_EQ(Singleton::Made(instance, "Probe"), made);
}

TEST_F(SingletonTest, FoundInTheSceneBeforeOneIsMade) {
  Probe* there = engine::SceneObject::Create("There")->AddComponent<Probe>();
  EXPECT_EQ(Singleton::FoundOrMade(instance, "Probe"), there);
  engine::SceneObject::Destroy(&there->GameObject());
  test.Step();
  Probe* made = Singleton::FoundOrMade(instance, "Probe");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GameObject().Name(), "Probe");
}

TEST_F(SingletonTest, WithoutItsTemplateNoneOrABareOneWithItsNote) {
  TempFolder empty;
  ScopedAssets none{empty.Path()};
  engine::LogCapture log;
  EXPECT_EQ(Singleton::FromTemplate(instance, "Managers/Probe", "Probe"), nullptr);
  Probe* bare = Singleton::FromTemplate<Probe>(instance, "Managers/Probe", "Probe", Singleton::Lifetime::Scene,
                                               [](Probe&) { return std::string("the probe starts bare"); });
  ASSERT_NE(bare, nullptr);
  EXPECT_TRUE(log.Contains("the probe starts bare"));
}

}  // namespace
