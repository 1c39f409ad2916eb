/*
 * Runs tweens frame by frame and checks where their targets stand and whether the end action ran.
 * A start call performs the first step at once with the current frame time, so tests that need
 * exact timing run a frame of zero time beforehand. Later steps happen as the engine is stepped. A
 * tween ends by reaching its target, by StopAllTween or by the loss of its target, and only the
 * first of these calls the end action.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "support/FreshProcessTest.h"
#include "support/TestEngine.h"
#include "toolkit/Tween.h"

using namespace engine;

namespace {

// Frames last 0.02 s unless a test gives another time. The member order matters: the engine must
// exist before the object is created, and the object before its transform is bound.
class TweenTest : public FreshProcessTest {
 protected:
  TestEngine test{0.02f};
  SceneObject* object = SceneObject::Create("Target");
  Transform& tr = object->GetTransform();
  int ends = 0;
  Tween::Callback countEnd = [this] { ++ends; };
};

}  // namespace

TEST_F(TweenTest, LerpMoveTakesTwentyPercentAFrameAndSnapsOntoTheTarget) {
  tr.SetPosition({0, 0, 0});
  Tween::MoveTo(&tr, {100, 0, 0}, 10, true, true, true, countEnd);
  // The first step ran inside the call with the current frame time, 0 before the first frame.
  std::vector<float> xs;
  // Speed 10 times 0.02 s gives a factor of 0.2: 0 to 20, then 16 more to 36, then 12.8 more to
  // 48.8.
  for (int i = 0; i < 4; ++i) {
    test.Step();
    xs.push_back(tr.Position().x);
  }
  EXPECT_NEAR(xs[0], 20, 1e-3f);
  EXPECT_NEAR(xs[1], 36, 1e-3f);  // 20 % of the 80 left
  EXPECT_NEAR(xs[2], 48.8f, 1e-3f);
  for (int i = 0; i < 200 && ends == 0; ++i) test.Step();
  // Taking a fifth of the rest only approaches 100, so exact equality shows the final snap.
  EXPECT_EQ(tr.Position(), (Vector3{100, 0, 0}));
  EXPECT_EQ(ends, 1);
  // Further frames show that a finished tween does not call its end action again.
  test.Step(5);
  EXPECT_EQ(ends, 1);
}

TEST_F(TweenTest, MoveTowardsStopsNearInLocalSpaceButOnlyOnTheTargetInWorldSpace) {
  // Local: a speed that never lands exactly stops within 0.01 without a snap.
  test.Step();
  // Each frame moves 0.02. After 50 steps x is about 1.00, which is 0.005 from the target and
  // inside the 0.01 limit, so the local tween stops there.
  tr.SetLocalPosition({0, 0, 0});
  Tween::MoveTo(&tr, {1.005f, 0, 0}, 1.0f, false, false, true, countEnd);
  while (ends == 0 && Time::FrameCount() < 500) test.Step();
  EXPECT_EQ(ends, 1);
  EXPECT_LT(std::fabs(tr.LocalPosition().x - 1.005f), 0.01f);
  EXPECT_NE(tr.LocalPosition().x, 1.005f) << "no snap onto the target";

  // World: ends only when the position equals the target.
  ends = 0;
  SceneObject* other = SceneObject::Create("Other");
  Tween::MoveTo(&other->GetTransform(), {1.005f, 0, 0}, 1.0f, false, true, true, countEnd);
  while (ends == 0 && Time::FrameCount() < 1000) test.Step();
  EXPECT_EQ(ends, 1);
  // From about 1.00 the world tween takes one more step, cut short at the target, and so ends
  // exactly on it.
  EXPECT_EQ(other->GetTransform().Position().x, 1.005f);
}

TEST_F(TweenTest, ATweenStartedOnItsTargetStillRunsOneStep) {
  test.Step();
  tr.SetPosition({5, 5, 0});
  const auto handle = Tween::MoveTo(&tr, {5, 5, 0}, 10, true, true, true, countEnd);
  EXPECT_TRUE(handle.IsRunning()) << "a tween never finishes inside its start call";
  EXPECT_EQ(ends, 0);
  test.Step();
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(TweenTest, CounterToRunsAtOneUnitPerDuration) {
  auto* label = object->AddComponent<TextLabel>();
  test.StepTime(0);  // a frame of no time, so that the steps inside the start calls change nothing
  // The duration is for one unit, not the whole count: five units at 0.001 s each take the 0.005 s
  // of the next frame.
  Tween::CounterTo(label, 100, 105, 0.001f, true);
  EXPECT_EQ(label->text, u"100");
  test.StepTime(0.005f);
  EXPECT_EQ(label->text, u"105");

  test.StepTime(0);
  // Counting down at 0.5 s a unit, the value goes 4.5, 4.0, and after two more quarter seconds
  // 3.0. The fraction is cut off for display.
  Tween::CounterTo(label, 5, 0, 0.5f, true);
  test.StepTime(0.25f);
  EXPECT_EQ(label->text, u"4") << "4.5 shows as 4";
  test.StepTime(0.25f);
  EXPECT_EQ(label->text, u"4");
  test.StepTime(0.25f, 2);
  EXPECT_EQ(label->text, u"3");
}

TEST_F(TweenTest, ScaledTweensHoldAtTimeScaleZeroAndUnscaledOnesRunOn) {
  Time::SetTimeScale(0);
  test.Step();
  SceneObject* other = SceneObject::Create("Other");
  Tween::ScaleTo(&tr, {2, 2, 2}, 1, false, true, countEnd);
  Tween::ScaleTo(&other->GetTransform(), {2, 2, 2}, 1, false, false, {});
  // 100 frames are 2 s, twice what growing from 1 to 2 at speed 1 needs, so the scaled tween had
  // ample time and still did not move.
  test.Step(100);
  EXPECT_EQ(tr.LocalScale(), (Vector3{1, 1, 1}));
  EXPECT_EQ(ends, 0);
  EXPECT_EQ(other->GetTransform().LocalScale(), (Vector3{2, 2, 2}));
}

TEST_F(TweenTest, ChangeAlphaFadesFromTheStartColour) {
  auto* image = object->AddComponent<Image>();
  image->color = {0.2f, 0.4f, 0.6f, 1};
  test.StepTime(0);
  Tween::ChangeAlpha(image, 0, 1, true);
  image->color = {1, 0, 0, 1};  // someone else's change is overwritten by the next step
  test.Step(49);                // 0.98 s
  // After 0.98 s about 0.02 of the alpha is left. Red is back at 0.2 because each step writes the
  // colour remembered at the start.
  EXPECT_GT(image->color.a, 0.01f);
  EXPECT_FLOAT_EQ(image->color.r, 0.2f);
  test.Step(2);
  EXPECT_EQ(image->color, (Color{0.2f, 0.4f, 0.6f, 0}));
}

TEST_F(TweenTest, FillAndSliderFamiliesReachTheirTargets) {
  auto* image = object->AddComponent<Image>();
  auto* slider = object->AddComponent<Slider>();
  image->SetFillAmount(0);
  test.StepTime(0);
  Tween::FillAmountMoveTowards(image, 0.3f, 1, true, countEnd);
  Tween::SliderValueLerp(slider, 1, 0.1f, true);
  test.Step(5);  // 0.1 s
  EXPECT_NEAR(image->FillAmount(), 0.1f, 1e-5f);
  EXPECT_FLOAT_EQ(slider->Value(), 1);
  // In total 0.5 s have passed, more than the 0.3 s needed to fill 0.3 at speed 1.
  test.Step(20);
  EXPECT_FLOAT_EQ(image->FillAmount(), 0.3f);
  EXPECT_EQ(ends, 1);

  // Beyond 1 can never be reached: the tween keeps running.
  const auto endless = Tween::FillAmountMoveTowards(image, 1.5f, 10, true, countEnd);
  test.Step(50);
  EXPECT_TRUE(endless.IsRunning());
  EXPECT_EQ(ends, 1);
}

TEST_F(TweenTest, StopAllTweenLeavesThingsWhereTheyAre) {
  test.Step();
  Tween::ScaleTo(&tr, {3, 3, 3}, 1, false, true, countEnd);
  test.Step(10);
  const Vector3 halfway = tr.LocalScale();
  Tween::StopAllTween();
  // 4 s would be enough to finish the growth from 1 to 3, so an unchanged scale proves the stop.
  test.Step(200);
  EXPECT_EQ(tr.LocalScale(), halfway);
  EXPECT_EQ(ends, 0);
}

TEST_F(TweenTest, ADestroyedTargetEndsTheTweenWithoutItsEndAction) {
  test.Step();
  // After the object is destroyed the test asks only the handle and the counter, never the
  // transform.
  const auto handle = Tween::MoveTo(&tr, {100, 0, 0}, 1, false, true, true, countEnd);
  SceneObject::Destroy(object);
  test.Step(2);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(ends, 0);
}

TEST_F(TweenTest, RotationsReachTheirTargets) {
  test.StepTime(0);
  Tween::RotateTo(&tr, Quaternion::Euler({0, 0, 90}), 180, false, false, true);  // degrees per second
  test.Step(24);
  // 180 degrees a second is 3.6 a frame, so 24 frames reach 86.4 and leave 3.6. The 25th covers
  // the rest exactly.
  EXPECT_NEAR(Quaternion::Angle(tr.LocalRotation(), Quaternion::Euler({0, 0, 90})), 4.0f, 0.5f);
  test.Step(3);
  EXPECT_EQ(Quaternion::Angle(tr.LocalRotation(), Quaternion::Euler({0, 0, 90})), 0.0f);

  Tween::RotateTo(&tr, Vector3{0, 0, 45}, 100, true, false, true);  // Euler, lerp: lands on the target
  // Speed 100 times 0.02 s is a factor of 2, which has to be held at 1 for the rotation to settle
  // on 45 instead of overshooting.
  test.Step(10);
  EXPECT_NEAR(tr.LocalEulerAngles().z, 45, 0.02f);
}
