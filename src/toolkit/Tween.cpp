/*
 * Changes transforms, graphics, labels and sliders step by step over frames, each change running
 * as a routine on one shared component. A public method checks its target for null, picks a
 * routine builder and passes the result to Run. The builders are plain functions that set up small
 * callables and give them to Drive, the one coroutine holding the loop. Movement by speed or by
 * remaining fraction reads the current value back each frame, while changes by duration work from
 * a start value and a running time.
 */
#include "toolkit/Tween.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Utf.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "toolkit/Singleton.h"

using namespace engine;

TAVRO_COMPONENT(Tween);

namespace {

float FrameTime(bool scaledTime) { return scaledTime ? Time::DeltaTime() : Time::UnscaledDeltaTime(); }

// elapsed / duration, with a zero duration reaching the end at once.
float Progress(float elapsed, float duration) { return duration > 0 ? elapsed / duration : 1.0f; }

// The common shape of every tween: step; wait for the end of the frame; end test on the value read
// back; the end action or another step. A destroyed target ends the tween without its end action.
template <class Alive, class StepFn, class DoneFn, class FinishFn>
Routine Drive(Alive alive, bool scaledTime, StepFn step, DoneFn done, FinishFn finish) {
  // The callables are parameters taken by value, so the coroutine owns them and their captures
  // stay valid after the builder has returned.
  while (true) {
    if (!alive()) co_return;
    // The step comes before the end test, so even a target already at its end value is written
    // once and ends after one frame.
    step(FrameTime(scaledTime));
    co_await EndOfFrame{};
    // The target may have been destroyed during the wait, and done and finish use it through a raw
    // pointer, so this test has to come before both.
    if (!alive()) co_return;
    // The test runs after the wait, so it also sees what other code wrote to the target in the
    // meantime.
    if (done()) {
      finish();
      co_return;
    }
  }
}

// The other callables hold the bare transform pointer; this one watches the owning object and so
// tells them when to stop using it.
auto AliveTransform(Transform* tr) {
  return [owner = WeakRef<SceneObject>(&tr->Owner())] { return static_cast<bool>(owner); };
}
template <class T>
auto AliveComponent(T* component) {
  // Here the component itself is watched, not the object that carries it.
  return [ref = WeakRef<T>(component)] { return static_cast<bool>(ref); };
}
void Call(const Tween::Callback& callback) {
  if (callback) callback();
}

}  // namespace

// Made with the default Scene lifetime, so the object is not asked to outlive its scene. Once the
// stored reference is empty, the next call makes a new one.
Tween* Tween::Instance() { return TavroWordGame::Singleton::Made(m_instance, "TweenHelper"); }

// All tweens start here, on the same component, which is what lets StopAllTween reach them
// together.
Tween::Handle Tween::Run(Routine routine) { return Instance()->StartRoutine(std::move(routine)); }

// Going through Instance() means that a call with no live instance makes one first.
void Tween::StopAllTween() { Instance()->StopAllRoutines(); }

// --- moving ---

Tween::Handle Tween::MoveTo(Transform* tr, Vector3 target, float moveSpeed, bool lerp, bool worldSpace, bool scaledTime,
                            Callback EndAction) {
  // A null transform gives an empty handle, and EndAction is not called.
  if (!tr) return {};
  // The flag changes what moveSpeed means. With speed 5 and a frame of 0.02 s, lerp covers a tenth
  // of the remaining distance (10 units left, then 9, then 8.1), while the other way moves a fixed
  // 0.1 unit.
  if (lerp)
    return Run(worldSpace ? MoveToLerp(tr, target, moveSpeed, scaledTime, std::move(EndAction))
                          : MoveToLerpLocal(tr, target, moveSpeed, scaledTime, std::move(EndAction)));
  return Run(worldSpace ? MoveTowards(tr, target, moveSpeed, scaledTime, std::move(EndAction))
                        : MoveTowardsLocal(tr, target, moveSpeed, scaledTime, std::move(EndAction)));
}

// Each step starts from the current position, so the steps shrink and the target is only
// approached. The 0.01 limit is what ends the movement.
Routine Tween::MoveToLerp(Transform* tr, Vector3 target, float speed, bool scaled, Callback end) {
  return Drive(
      AliveTransform(tr), scaled, [=](float dt) { tr->SetPosition(Mathf::Lerp(tr->Position(), target, speed * dt)); },
      [=] { return Vector3::Distance(tr->Position(), target) < 0.01f; },
      [=] {
        // Closes the last gap before the callback runs, so the callback finds the transform on the
        // target.
        tr->SetPosition(target);
        Call(end);
      });
}

// The 0.01 limit is in the parent's units: under a parent scaled by 100 it stands for one world
// unit.
Routine Tween::MoveToLerpLocal(Transform* tr, Vector3 target, float speed, bool scaled, Callback end) {
  return Drive(
      AliveTransform(tr), scaled,
      [=](float dt) { tr->SetLocalPosition(Mathf::Lerp(tr->LocalPosition(), target, speed * dt)); },
      [=] { return Vector3::Distance(tr->LocalPosition(), target) < 0.01f; },
      [=] {
        tr->SetLocalPosition(target);
        Call(end);
      });
}

// The end test wants an exact match and nothing is snapped afterwards, so the last step must land
// on the target itself. Speed has to be above zero unless the transform already stands there.
Routine Tween::MoveTowards(Transform* tr, Vector3 target, float speed, bool scaled, Callback end) {
  return Drive(
      AliveTransform(tr), scaled,
      [=](float dt) { tr->SetPosition(Mathf::MoveTowards(tr->Position(), target, speed * dt)); },
      [=] { return Vector3::Distance(tr->Position(), target) == 0.0f; }, [=] { Call(end); });
}

// Ends within 0.01 of the target and leaves the position as it is, so the callback may find a
// remainder smaller than that.
Routine Tween::MoveTowardsLocal(Transform* tr, Vector3 target, float speed, bool scaled, Callback end) {
  return Drive(
      AliveTransform(tr), scaled,
      [=](float dt) { tr->SetLocalPosition(Mathf::MoveTowards(tr->LocalPosition(), target, speed * dt)); },
      [=] { return Vector3::Distance(tr->LocalPosition(), target) < 0.01f; }, [=] { Call(end); });
}

// --- rotating ---

namespace {
// The world flag is passed down to these helpers, so one rotation routine serves both spaces,
// where moving has a routine for each.
Quaternion ReadRotation(const Transform* tr, bool world) { return world ? tr->Rotation() : tr->LocalRotation(); }
void WriteRotation(Transform* tr, bool world, const Quaternion& q) {
  if (world)
    tr->SetRotation(q);
  else
    tr->SetLocalRotation(q);
}
Vector3 ReadEuler(const Transform* tr, bool world) { return world ? tr->EulerAngles() : tr->LocalEulerAngles(); }
void WriteEuler(Transform* tr, bool world, Vector3 angles) {
  if (world)
    tr->SetEulerAngles(angles);
  else
    tr->SetLocalEulerAngles(angles);
}
}  // namespace

Tween::Handle Tween::RotateTo(Transform* tr, Quaternion target, float moveSpeed, bool lerp, bool worldSpace,
                              bool scaledTime) {
  if (!tr) return {};
  return Run(lerp ? RotateToLerp(tr, target, moveSpeed, worldSpace, scaledTime)
                  : RotateTowards(tr, target, moveSpeed, worldSpace, scaledTime));
}

// This overload treats the three angles as a plain vector. Going from 350 to 10 on one axis
// therefore runs down through 180, a way of 340 degrees and not 20.
Tween::Handle Tween::RotateTo(Transform* tr, Vector3 target, float moveSpeed, bool lerp, bool worldSpace,
                              bool scaledTime) {
  if (!tr) return {};
  return Run(lerp ? RotateToLerp(tr, target, moveSpeed, worldSpace, scaledTime)
                  : RotateTowards(tr, target, moveSpeed, worldSpace, scaledTime));
}

// The remaining angle shrinks by a fraction each frame, so the target is written at the end to
// remove what is left.
Routine Tween::RotateToLerp(Transform* tr, Quaternion target, float speed, bool world, bool scaled) {
  return Drive(
      AliveTransform(tr), scaled,
      [=](float dt) { WriteRotation(tr, world, Quaternion::Lerp(ReadRotation(tr, world), target, speed * dt)); },
      [=] { return Quaternion::Angle(ReadRotation(tr, world), target) < 0.01f; },
      [=] { WriteRotation(tr, world, target); });
}

Routine Tween::RotateTowards(Transform* tr, Quaternion target, float speed, bool world, bool scaled) {
  return Drive(
      AliveTransform(tr), scaled,
      [=](float dt) {
        WriteRotation(tr, world, Quaternion::RotateTowards(ReadRotation(tr, world), target, speed * dt));
      },
      [=] { return Quaternion::Angle(ReadRotation(tr, world), target) == 0.0f; }, [] {});
}

// The distance is taken between angle triples, so 0 and 360 on one axis count as 360 apart. The
// target must be given in the range in which the transform reports its angles.
Routine Tween::RotateToLerp(Transform* tr, Vector3 target, float speed, bool world, bool scaled) {
  return Drive(
      AliveTransform(tr), scaled,
      [=](float dt) { WriteEuler(tr, world, Mathf::Lerp(ReadEuler(tr, world), target, speed * dt)); },
      [=] { return Vector3::Distance(ReadEuler(tr, world), target) < 0.01f; }, [=] { WriteEuler(tr, world, target); });
}

// The match must be exact here, which makes the range of the target angles matter even more than
// in the lerp form.
Routine Tween::RotateTowards(Transform* tr, Vector3 target, float speed, bool world, bool scaled) {
  return Drive(
      AliveTransform(tr), scaled,
      [=](float dt) { WriteEuler(tr, world, Mathf::MoveTowards(ReadEuler(tr, world), target, speed * dt)); },
      [=] { return Vector3::Distance(ReadEuler(tr, world), target) == 0.0f; }, [] {});
}

// --- scaling ---

Tween::Handle Tween::ScaleTo(Transform* tr, Vector3 target, float moveSpeed, bool lerp, bool scaledTime,
                             Callback EndAction) {
  if (!tr) return {};
  // There is no choice of space, because both routines read and write the local scale.
  return Run(lerp ? ScaleToLerp(tr, target, moveSpeed, scaledTime, std::move(EndAction))
                  : ScaleTowards(tr, target, moveSpeed, scaledTime, std::move(EndAction)));
}

Routine Tween::ScaleToLerp(Transform* tr, Vector3 target, float speed, bool scaled, Callback end) {
  return Drive(
      AliveTransform(tr), scaled,
      [=](float dt) { tr->SetLocalScale(Mathf::Lerp(tr->LocalScale(), target, speed * dt)); },
      [=] { return Vector3::Distance(tr->LocalScale(), target) < 0.01f; },
      [=] {
        // Set before the callback, as in the moving routines, so that it sees the final scale.
        tr->SetLocalScale(target);
        Call(end);
      });
}

// Speed is scale units per second on the straight line between the two vectors: from (1,1,1) to
// (2,1,1) at speed 2 takes half a second.
Routine Tween::ScaleTowards(Transform* tr, Vector3 target, float speed, bool scaled, Callback end) {
  return Drive(
      AliveTransform(tr), scaled,
      [=](float dt) { tr->SetLocalScale(Mathf::MoveTowards(tr->LocalScale(), target, speed * dt)); },
      [=] { return Vector3::Distance(tr->LocalScale(), target) == 0.0f; }, [=] { Call(end); });
}

// --- colours ---

template <class Target>
Routine Tween::LerpToRoutine(Target* graphic, Color target, float duration, bool scaled) {
  // Read when the tween is built, not at its first step. Every step blends from this colour, so
  // changes made by others meanwhile are overwritten.
  const Color start = graphic->color;
  // Each callable copies its captures, so a plain float would give step and done separate
  // counters. The shared pointer lets them use the same one.
  auto elapsed = std::make_shared<float>(0.0f);
  return Drive(
      AliveComponent(graphic), scaled,
      [=](float dt) {
        *elapsed += dt;
        // With a duration of 0.5 and 0.2 s gone, the blend stands at 0.4. The end depends on time
        // alone, and a zero duration ends after one frame.
        graphic->color = Mathf::Lerp(start, target, Progress(*elapsed, duration));
      },
      [=] { return *elapsed >= duration; }, [=] { graphic->color = target; });
}

template <class Target>
Routine Tween::ChangeAlphaLerp(Target* graphic, float target, float duration, bool scaled) {
  // The starting red, green and blue are written back with each new alpha, so a colour tween
  // running on the same graphic would be overwritten.
  const Color start = graphic->color;
  auto elapsed = std::make_shared<float>(0.0f);
  return Drive(
      AliveComponent(graphic), scaled,
      [=](float dt) {
        *elapsed += dt;
        // The end test looks at alpha, not time: a fade from 0 to 1 over one second can finish
        // once alpha has passed 0.99.
        graphic->color = start.WithAlpha(Mathf::Lerp(start.a, target, Progress(*elapsed, duration)));
      },
      [=] { return std::fabs(graphic->color.a - target) < 0.01f; }, [=] { graphic->color = start.WithAlpha(target); });
}

// The image and label overloads share one template, which needs nothing of its target but a color
// field and weak references to it.
Tween::Handle Tween::LerpTo(Image* img, Color target, float duration, bool scaledTime) {
  return img ? Run(LerpToRoutine(img, target, duration, scaledTime)) : Handle{};
}
Tween::Handle Tween::LerpTo(TextLabel* txt, Color target, float duration, bool scaledTime) {
  return txt ? Run(LerpToRoutine(txt, target, duration, scaledTime)) : Handle{};
}
Tween::Handle Tween::ChangeAlpha(Image* img, float target, float duration, bool scaledTime) {
  return img ? Run(ChangeAlphaLerp(img, target, duration, scaledTime)) : Handle{};
}
Tween::Handle Tween::ChangeAlpha(TextLabel* txt, float target, float duration, bool scaledTime) {
  return txt ? Run(ChangeAlphaLerp(txt, target, duration, scaledTime)) : Handle{};
}

// --- counting ---

Tween::Handle Tween::CounterTo(TextLabel* txt, int32_t start, int32_t target, float duration, bool scaledTime) {
  // Unlike the duration of the colour tweens, this one is not the length of the whole count, which
  // grows with the distance between start and target.
  return txt ? Run(CounterToMoveTowards(txt, start, target, duration, scaledTime)) : Handle{};
}

Routine Tween::CounterToMoveTowards(TextLabel* txt, int32_t start, int32_t target, float duration, bool scaled) {
  // The count moves elapsed / duration units away from start: duration is the time per unit.
  auto elapsed = std::make_shared<float>(0.0f);
  auto count = std::make_shared<float>(static_cast<float>(start));
  // The fraction is cut toward zero, so 9.7 shows 9. The 64-bit cast leaves room for the largest
  // int32, which as a float rounds up to 2147483648.
  auto show = [txt](float n) { txt->SetText(Utf8ToUtf16(std::to_string(static_cast<int64_t>(std::trunc(n))))); };
  return Drive(
      AliveComponent(txt), scaled,
      [=](float dt) {
        *elapsed += dt;
        // From 10 to 13 with duration 0.5, 0.75 s gives 1.5 units, so the count is 11.5 and 11 is
        // shown; the target comes at 1.5 s. Infinity makes a zero duration arrive in one step.
        const float units = duration > 0 ? *elapsed / duration : std::numeric_limits<float>::infinity();
        *count = Mathf::MoveTowards(static_cast<float>(start), static_cast<float>(target), units);
        show(*count);
      },
      [=] { return std::fabs(*count - static_cast<float>(target)) < 0.01f; },
      [=] { show(static_cast<float>(target)); });
}

// --- fill amounts and sliders ---

Tween::Handle Tween::FillAmountLerp(Image* img, float target, float duration, bool scaledTime, Callback endAction) {
  return img ? Run(FillAmountLerpRoutine(img, target, duration, scaledTime, std::move(endAction))) : Handle{};
}

Routine Tween::FillAmountLerpRoutine(Image* img, float target, float duration, bool scaled, Callback end) {
  // The fill is taken once, at the call, and all later steps are measured from it.
  const float start = img->FillAmount();
  auto elapsed = std::make_shared<float>(0.0f);
  return Drive(
      AliveComponent(img), scaled,
      [=](float dt) {
        *elapsed += dt;
        // The end test reads this value back from the image, so the target must be a fill the
        // image can hold.
        img->SetFillAmount(Mathf::Lerp(start, target, Progress(*elapsed, duration)));
      },
      [=] { return std::fabs(img->FillAmount() - target) < 0.01f; },
      [=] {
        img->SetFillAmount(target);
        Call(end);
      });
}

Tween::Handle Tween::FillAmountMoveTowards(Image* img, float target, float moveSpeed, bool scaledTime,
                                           Callback action) {
  // The speed is fill per second: at 0.5, an empty image is full after two seconds.
  return img ? Run(FillAmountMoveTowardsRoutine(img, target, moveSpeed, scaledTime, std::move(action))) : Handle{};
}

Routine Tween::FillAmountMoveTowardsRoutine(Image* img, float target, float speed, bool scaled, Callback end) {
  // A target outside 0..1 is never reached (the fill stays within 0..1), so such a tween never ends.
  return Drive(
      AliveComponent(img), scaled,
      [=](float dt) { img->SetFillAmount(Mathf::MoveTowards(img->FillAmount(), target, speed * dt)); },
      [=] { return img->FillAmount() - target == 0.0f; },
      [=] {
        img->SetFillAmount(target);
        Call(end);
      });
}

Tween::Handle Tween::SliderValueMoveTowards(Slider* slider, float target, float moveSpeed, bool scaledTime,
                                            Callback action) {
  return slider ? Run(SliderValueMoveTowardsRoutine(slider, target, moveSpeed, scaledTime, std::move(action)))
                : Handle{};
}

Routine Tween::SliderValueMoveTowardsRoutine(Slider* slider, float target, float speed, bool scaled, Callback end) {
  // Each step continues from the slider's present value, so a change made from elsewhere becomes
  // the new starting point. The exact end test needs a target the slider can hold.
  return Drive(
      AliveComponent(slider), scaled,
      [=](float dt) { slider->SetValue(Mathf::MoveTowards(slider->Value(), target, speed * dt)); },
      [=] { return slider->Value() - target == 0.0f; },
      [=] {
        slider->SetValue(target);
        Call(end);
      });
}

Tween::Handle Tween::SliderValueLerp(Slider* slider, float target, float duration, bool scaledTime) {
  return slider ? Run(SliderValueLerpRoutine(slider, target, duration, scaledTime)) : Handle{};
}

Routine Tween::SliderValueLerpRoutine(Slider* slider, float target, float duration, bool scaled) {
  // Fixed for the whole tween, so here a change made from elsewhere is overwritten at the next
  // step.
  const float start = slider->Value();
  auto elapsed = std::make_shared<float>(0.0f);
  return Drive(
      AliveComponent(slider), scaled,
      [=](float dt) {
        *elapsed += dt;
        // From 0.2 to 0.8 over 2 s, half a second gives a progress of 0.25 and a value of 0.35.
        // Within 0.01 of the target the tween ends and sets it exactly.
        slider->SetValue(Mathf::Lerp(start, target, Progress(*elapsed, duration)));
      },
      [=] { return std::fabs(slider->Value() - target) < 0.01f; }, [=] { slider->SetValue(target); });
}
