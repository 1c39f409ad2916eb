/*
 * Follows a component singleton through the ways Singleton can supply it: already stored, found in
 * the scene, made bare, or built from a template. The caller holds the WeakRef and passes it to
 * each call, and the call fills it. A stored instance is returned first, then a search or a build
 * follows, and set-up runs only on a new instance that is already stored.
 */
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

// Every test starts with an empty reference and its own engine. The engine is declared first, so
// it outlives the reference.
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
  // The frame completes the destruction; only then does the next call fall through to making a new
  // object.
  test.Step();
  Probe* made = Singleton::FoundOrMade(instance, "Probe");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GameObject().Name(), "Probe");
}

TEST_F(SingletonTest, WithoutItsTemplateNoneOrABareOneWithItsNote) {
  TempFolder empty;
  // Points asset lookup at an empty folder, so that the template cannot be found.
  ScopedAssets none{empty.Path()};
  engine::LogCapture log;
  EXPECT_EQ(Singleton::FromTemplate(instance, "Managers/Probe", "Probe"), nullptr);
  // The extra function permits a bare instance when the template is absent; the text it returns
  // goes to the log.
  Probe* bare = Singleton::FromTemplate<Probe>(instance, "Managers/Probe", "Probe", Singleton::Lifetime::Scene,
                                               [](Probe&) { return std::string("the probe starts bare"); });
  ASSERT_NE(bare, nullptr);
  EXPECT_TRUE(log.Contains("the probe starts bare"));
}

TEST_F(SingletonTest, FoundInTheSceneBeforeItsTemplateIsBuiltAndNoneWithoutTheTemplate) {
  TempFolder empty;
  ScopedAssets none{empty.Path()};
  engine::LogCapture log;
  EXPECT_EQ(Singleton::FoundOrMade(instance, "Probe", "Managers/Probe"), nullptr);
  EXPECT_TRUE(log.Contains("Managers/Probe"));
  Probe* there = engine::SceneObject::Create("There")->AddComponent<Probe>();
  EXPECT_EQ(Singleton::FoundOrMade(instance, "Probe", "Managers/Probe"), there);
}

TEST_F(SingletonTest, ANewInstanceIsSetUpOnceAlreadyStoredAndOneFromTheTemplateToo) {
  int setUps = 0;
  const auto setUp = [&](Probe& made) {
    ++setUps;
    EXPECT_EQ(instance.Get(), &made) << "stored before it is set up";
  };
  Probe* made = Singleton::Made(instance, "Probe", Singleton::Lifetime::Scene, setUp);
  EXPECT_EQ(Singleton::Made(instance, "Probe", Singleton::Lifetime::Scene, setUp), made);
  EXPECT_EQ(setUps, 1);

  engine::WeakRef<Probe> bareInstance;
  TempFolder empty;
  ScopedAssets none{empty.Path()};
  Singleton::FromTemplate(
      bareInstance, "Managers/Probe", "Probe", Singleton::Lifetime::Scene, [](Probe&) { return std::string("bare"); },
      [&](Probe& bare) { setUps += bareInstance.Get() == &bare ? 10 : 100; });
  // The first set-up added 1. The second adds 10 if the reference was already filled and 100 if
  // not, so 11 means each ran once and in the right order.
  EXPECT_EQ(setUps, 11);
}

}  // namespace
