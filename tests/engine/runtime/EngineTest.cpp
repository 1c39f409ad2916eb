/*
 * Steps the engine and checks the order of work within a frame, the clocks, quitting, seeded
 * random numbers and work put off until after the first frame. The order tests share one log
 * through a global pointer: the probe component writes to it from its updates, and the tests' own
 * callbacks append to the same vector.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {
// Points at the running test's local log. The probe uses it unchecked, so it must be set before a
// frame runs with a probe and cleared before the log goes.
std::vector<std::string>* phases = nullptr;

class PhaseProbe : public Component {
 protected:
  void Update() override {
    phases->push_back(Input::GetPointerDown() ? "update sees the press" : "update");
    // A new routine starts in each update and ends in the same frame, which gives one "end of
    // frame" entry a frame.
    StartRoutine([]() -> Routine {
      co_await EndOfFrame{};
      phases->push_back("end of frame");
    }());
  }
  void LateUpdate() override { phases->push_back("late update"); }
};
}  // namespace

TEST(Engine, RunsTheFramePhasesInOrder) {
  std::vector<std::string> log;
  phases = &log;
  TestEngine test;
  SceneObject* object = SceneObject::Create("Probe");
  // The object sits where the pointer is pressed below, so that the press reaches its listener.
  object->GetTransform().SetAnchoredPosition({50, 50});
  object->AddComponent<Image>();
  object->AddComponent<PointerEvents>()->pointerDown.AddListener(
      [&](const PointerEventData&) { log.push_back("pointer down"); });
  object->AddComponent<PhaseProbe>();
  object->GetComponent<PhaseProbe>()->StartRoutine([](std::vector<std::string>& out) -> Routine {
    co_await NextFrame{};
    out.push_back("routine");
  }(log));

  test.Backend().SetPointer({50, 50}, true);
  test.Step();
  const std::vector<std::string> expected = {"pointer down", "update sees the press", "routine", "late update",
                                             "end of frame"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(test.Backend().RenderedFrames(), 1u);
  phases = nullptr;
}

TEST(Engine, QuitEndsTheRunAndFramesAdvanceBothClocks) {
  TestEngine test;
  test.Engine().Run(30);
  EXPECT_EQ(Time::FrameCount(), 30u);
  // 30 frames make 0.5 s, so a default test frame lasts 1/60 s; the tolerance takes up float
  // rounding.
  EXPECT_NEAR(Time::GameTime(), 0.5f, 1e-5f);
  EXPECT_NEAR(Time::UnscaledTime(), 0.5f, 1e-5f);
  EXPECT_NEAR(Time::RealtimeSinceStartup(), 0.5f, 1e-5f);
  Application::Quit();
  test.Engine().Run(30);
  EXPECT_EQ(Time::FrameCount(), 30u) << "no frame runs once the game quits";
}

TEST(Engine, SeededRandomRepeats) {
  auto draw = [] {
    std::vector<float> values;
    // The argument types choose the overload, so each value mixes a float draw with an integer
    // one.
    for (int i = 0; i < 5; ++i) values.push_back(Random::Range(0.0f, 10.0f) + static_cast<float>(Random::Range(0, 3)));
    return values;
  };
  Random::Seed(42);
  const auto first = draw();
  Random::Seed(42);
  EXPECT_EQ(draw(), first);
  for (int i = 0; i < 200; ++i) {
    const int n = Random::Range(2, 5);
    EXPECT_TRUE(n >= 2 && n < 5);
  }
  // The upper bound is left out for integers, yet an empty range gives back its bound.
  EXPECT_EQ(Random::Range(3, 3), 3);
}

// The first frame is drawn before any of the work; then each frame does one piece, before its updates.
TEST(Engine, WorkAfterTheFirstFrameRunsOnePieceAFrameBeforeTheUpdates) {
  std::vector<std::string> log;
  phases = &log;
  TestEngine test;
  SceneObject::Create("Probe")->AddComponent<PhaseProbe>();
  test.Engine().AfterFirstFrame(
      [&] { log.push_back("first piece after " + std::to_string(test.Backend().RenderedFrames())); });
  test.Engine().AfterFirstFrame(
      [&] { log.push_back("second piece after " + std::to_string(test.Backend().RenderedFrames())); });
  // Frame 1 runs no piece, frames 2 and 3 one each, and frame 4 shows that nothing is left or
  // repeated.
  for (int frame = 0; frame < 4; ++frame) test.Step();
  const std::vector<std::string> expected = {"update",      "late update", "end of frame", "first piece after 1",
                                             "update",      "late update", "end of frame", "second piece after 2",
                                             "update",      "late update", "end of frame", "update",
                                             "late update", "end of frame"};
  EXPECT_EQ(log, expected);
  phases = nullptr;
}

TEST(Engine, WhatAPieceOfLaterWorkThrowsLeavesTheFrame) {
  TestEngine test;
  test.Engine().AfterFirstFrame([] { throw std::runtime_error("no template"); });
  test.Step();
  EXPECT_THROW(test.Step(), std::runtime_error);
  // The piece that threw is not tried again, so the next frame runs normally.
  EXPECT_NO_THROW(test.Step());
}
