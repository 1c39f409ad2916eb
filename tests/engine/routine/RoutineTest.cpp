/*
 * Runs coroutines on a host component and steps the engine by hand to see in which frame each wait
 * ends. The routines append tags with the frame number to a vector, and the tests compare that
 * vector with the expected trace. Stopping, nesting, a throwing routine and delayed callbacks are
 * covered the same way, some of them through the scheduler's count of running routines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "support/FreshProcessTest.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

class Host : public Component {};

// Appends "<tag>@<frame>" at each step.
Routine Steps(std::vector<std::string>& out, std::string tag, int count) {
  for (int i = 0; i < count; ++i) {
    out.push_back(tag + "@" + std::to_string(Time::FrameCount()));
    co_await NextFrame{};
  }
  out.push_back(tag + " done@" + std::to_string(Time::FrameCount()));
}

class RoutineTest : public FreshProcessTest {
 protected:
  // A frame lasts 0.1 s, the unit for the waits below. Members are built in order, so the engine
  // exists before host is created.
  TestEngine test{0.1f};
  Host* host = SceneObject::Create("Host")->AddComponent<Host>();
  std::vector<std::string> out;
};

}  // namespace

TEST_F(RoutineTest, FirstStepRunsInsideTheStartCall) {
  host->StartRoutine(Steps(out, "a", 2));
  EXPECT_EQ(out, (std::vector<std::string>{"a@0"}));
  test.Step();
  test.Step();
  EXPECT_EQ(out, (std::vector<std::string>{"a@0", "a@1", "a done@2"}));
}

TEST_F(RoutineTest, EachWaitResumesWhenItIsOver) {
  std::vector<std::string> seen;
  auto note = [&](const char* what) { seen.push_back(std::string(what) + "@" + std::to_string(Time::FrameCount())); };
  Time::SetTimeScale(0.5f);
  // The lambda captures nothing and takes what it needs as a parameter: the coroutine keeps its
  // own copy of parameters, while captures would live in the closure, a temporary that is gone
  // after this statement.
  host->StartRoutine([](auto mark) -> Routine {
    co_await WaitSeconds{0.1f};  // scaled: 0.05 s a frame -> two frames
    mark("scaled");
    co_await WaitRealtime{0.3f};  // three frames of 0.1 s
    mark("real");
    co_await EndOfFrame{};  // the same frame, after drawing
    mark("end");
    co_await EndOfFrame{};  // asked at the end of a frame: the end of the next one
    mark("end again");
  }(note));
  test.Step(7);
  EXPECT_EQ(seen, (std::vector<std::string>{"scaled@2", "real@5", "end@5", "end again@6"}));
}

TEST_F(RoutineTest, ZeroTimeScaleHoldsScaledWaitsOnly) {
  Time::SetTimeScale(0);
  bool scaled = false, real = false;
  host->StartRoutine([](bool& flag) -> Routine {
    co_await WaitSeconds{0.5f};
    flag = true;
  }(scaled));
  host->StartRoutine([](bool& flag) -> Routine {
    co_await WaitRealtime{0.5f};
    flag = true;
  }(real));
  test.Step(10);
  EXPECT_FALSE(scaled);
  EXPECT_TRUE(real);
  EXPECT_EQ(Time::GameTime(), 0.0f);
  EXPECT_NEAR(Time::UnscaledTime(), 1.0f, 1e-5f);
  Time::SetTimeScale(1);
  // Five frames at full scale make up the whole 0.5 s, as the ten frames at scale 0 counted for
  // nothing.
  test.Step(5);
  EXPECT_TRUE(scaled);
}

TEST_F(RoutineTest, StopByHandleAndWithTheHost) {
  const RoutineHandle a = host->StartRoutine(Steps(out, "a", 10));
  host->StartRoutine(Steps(out, "b", 10));
  test.Step();
  a.Stop();
  EXPECT_FALSE(a.IsRunning());
  test.Step();
  EXPECT_EQ(out, (std::vector<std::string>{"a@0", "b@0", "a@1", "b@1", "b@2"}));

  host->GameObject().SetActive(false);  // deactivating the host ends its routines
  host->GameObject().SetActive(true);
  // b still had steps left, so a last entry of b@2 shows that reactivating the host does not
  // resume it.
  test.Step(3);
  EXPECT_EQ(out.back(), "b@2");
  EXPECT_EQ(test.Engine().Scheduler().RunningCount(), 0u);
}

TEST_F(RoutineTest, NestedRoutinesAndSelfStop) {
  RoutineHandle self;
  // The handle goes in by reference because the first step runs inside StartRoutine, before self
  // is assigned; it is set by the time Stop is called in frame 1.
  self = host->StartRoutine([](std::vector<std::string>& log, RoutineHandle& me) -> Routine {
    co_await Steps(log, "inner", 1);
    log.push_back("outer@" + std::to_string(Time::FrameCount()));
    me.Stop();  // stopping itself takes effect when this step returns
    log.push_back("same step");
    co_await NextFrame{};
    log.push_back("never");
  }(out, self));
  EXPECT_EQ(out, (std::vector<std::string>{"inner@0"}));
  test.Step(3);
  EXPECT_EQ(out, (std::vector<std::string>{"inner@0", "inner done@1", "outer@1", "same step"}));
}

TEST_F(RoutineTest, AFailingRoutineEndsAndTheLoopGoesOn) {
  LogCapture capture;
  host->StartRoutine([]() -> Routine {
    co_await NextFrame{};
    throw std::runtime_error("broken step");
  }());
  test.Step(2);
  EXPECT_TRUE(capture.Contains("broken step"));
  EXPECT_EQ(test.Engine().Scheduler().RunningCount(), 0u);
}

TEST_F(RoutineTest, InvokeIsADelayedCallback) {
  int calls = 0;
  host->Invoke([&] { ++calls; }, 0.25f);
  // Two frames reach 0.2 s, short of 0.25 s; the third reaches 0.3 s and makes the call.
  test.Step(2);
  EXPECT_EQ(calls, 0);
  test.Step();
  EXPECT_EQ(calls, 1);
}
