/*
 * Checks delayed calls against a stepped clock, and then the time scale itself. RoutineManager
 * runs a function or switches an object after a wait in scaled or real time, and a scene load
 * drops a wait still running. TimeManager sets the scale for pause, resume and slow motion, and
 * keeps its slow-motion flag apart from it.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "frame/RoutineManager.h"
#include "support/FreshProcessTest.h"
#include "support/TestEngine.h"
#include "toolkit/TimeManager.h"

using namespace engine;
using ZintarEngine::TimeManager;

TEST(RoutineManager, FunctionRunnerWaitsInScaledOrRealTime) {
  TestEngine test{0.1f};
  Time::SetTimeScale(0);
  int scaled = 0, real = 0;
  // The last argument picks scaled time. With 0.1 s frames the 0.5 s real wait ends on the 5th
  // step, while the scaled one needs five steps after the scale is back at 1.
  RoutineManager::Instance()->FunctionRunner([&] { ++scaled; }, 0.5f, true);
  RoutineManager::Instance()->FunctionRunner([&] { ++real; }, 0.5f, false);
  test.Step(4);
  EXPECT_EQ(real, 0);
  test.Step();
  EXPECT_EQ(real, 1);
  test.Step(20);
  EXPECT_EQ(scaled, 0) << "never while the time scale is 0";
  Time::SetTimeScale(1);
  test.Step(5);
  EXPECT_EQ(scaled, 1);
}

TEST(RoutineManager, ChangeObjStateAndStopsAtSceneLoad) {
  TestEngine test{0.1f};
  ScopedAssets assets{TAVRO_TEST_FIXTURES "/templates"};
  SceneObject* target = SceneObject::Create("Target");
  RoutineManager::Instance()->ChangeObjState(target, false, 0.2f, true);
  test.Step();
  EXPECT_TRUE(target->ActiveSelf());
  test.Step();
  EXPECT_FALSE(target->ActiveSelf());
  // The wait belongs to the runner, not to the object it switches: an inactive object, which runs
  // no routines of its own, is still switched on.
  RoutineManager::Instance()->ChangeObjState(target, true, 0.2f, true);
  test.Step(2);
  EXPECT_TRUE(target->ActiveSelf());

  int calls = 0;
  // The wait is 1 s and the 20 steps after the load make 2 s, so a wait that had survived would
  // have fired.
  const auto handle = RoutineManager::Instance()->FunctionRunner([&] { ++calls; }, 1, true);
  test.Engine().GetScene().LoadScene("Empty");
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_NE(RoutineManager::Instance(), nullptr) << "the runner itself survives the load";
  test.Step(20);
  EXPECT_EQ(calls, 0);
}

class TimeManagerTest : public FreshProcessTest {};

TEST_F(TimeManagerTest, PauseResumeAndSlowMotion) {
  TestEngine test;
  TimeManager::SlowMotion(true);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.02f);
  EXPECT_TRUE(TimeManager::slowmotionStateCheck());

  TimeManager::PauseGame();
  TimeManager::SlowMotion(false);  // ignored while paused
  EXPECT_EQ(Time::TimeScale(), 0.0f);
  EXPECT_TRUE(TimeManager::SlowmotionState());
  // Resuming sets the scale to 1, not back to the slow 0.02, although the flag still says slow
  // motion.
  TimeManager::ResumeGame();
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_TRUE(TimeManager::SlowmotionState()) << "resume keeps the earlier slow-motion flag";

  // Stores the value without touching the running scale; it takes effect at the next
  // SlowMotion(true).
  TimeManager::SetSlowMotionValue(0.5f);
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  TimeManager::SlowMotion(true);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
  TimeManager::SlowMotion(0.25f);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.25f);
  TimeManager::ResumeGame();
}
