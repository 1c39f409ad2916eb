#pragma once
#include <functional>

#include "engine/base/WeakRef.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"

namespace engine {
class Image;
class Slider;
class TextLabel;
class Transform;
}  // namespace engine

// Timed changes: move, rotate and scale transforms, fade colours and alpha, count a number in a
// label, drive a fill amount or a slider value. Every tween is a frame routine on one hidden host
// object ("TweenHelper"): its first step runs inside the start call, and after each step it waits
// for the end of the frame, then tests its end condition on the value read back from the target.
// A tween whose target is destroyed ends at its next step, without its end action.
class Tween : public engine::Component {
 public:
  using Callback = std::function<void()>;
  using Handle = engine::RoutineHandle;

  static void StopAllTween();
  // Stops one tween early; it stays where it is and calls no end action.
  static void Stop(const Handle& handle) { handle.Stop(); }

  static Handle MoveTo(engine::Transform* tr, engine::Vector3 target, float moveSpeed, bool lerp, bool worldSpace,
                       bool scaledTime, Callback EndAction = {});
  static Handle RotateTo(engine::Transform* tr, engine::Quaternion target, float moveSpeed, bool lerp, bool worldSpace,
                         bool scaledTime);
  static Handle RotateTo(engine::Transform* tr, engine::Vector3 target, float moveSpeed, bool lerp, bool worldSpace,
                         bool scaledTime);
  static Handle ScaleTo(engine::Transform* tr, engine::Vector3 target, float moveSpeed, bool lerp, bool scaledTime,
                        Callback EndAction = {});
  static Handle LerpTo(engine::Image* img, engine::Color target, float duration, bool scaledTime);
  static Handle LerpTo(engine::TextLabel* txt, engine::Color target, float duration, bool scaledTime);
  static Handle ChangeAlpha(engine::Image* img, float target, float duration, bool scaledTime);
  static Handle ChangeAlpha(engine::TextLabel* txt, float target, float duration, bool scaledTime);
  static Handle CounterTo(engine::TextLabel* txt, int32_t start, int32_t target, float duration, bool scaledTime);
  static Handle FillAmountLerp(engine::Image* img, float target, float duration, bool scaledTime,
                               Callback endAction = {});
  static Handle FillAmountMoveTowards(engine::Image* img, float target, float moveSpeed, bool scaledTime,
                                      Callback action = {});
  static Handle SliderValueMoveTowards(engine::Slider* slider, float target, float moveSpeed, bool scaledTime,
                                       Callback action = {});
  static Handle SliderValueLerp(engine::Slider* slider, float target, float duration, bool scaledTime);

 private:
  static Tween* Instance();
  static Handle Run(engine::Routine routine);

  // The routines, one per family.
  static engine::Routine MoveToLerp(engine::Transform* tr, engine::Vector3 target, float speed, bool scaled,
                                    Callback end);
  static engine::Routine MoveToLerpLocal(engine::Transform* tr, engine::Vector3 target, float speed, bool scaled,
                                         Callback end);
  static engine::Routine MoveTowards(engine::Transform* tr, engine::Vector3 target, float speed, bool scaled,
                                     Callback end);
  static engine::Routine MoveTowardsLocal(engine::Transform* tr, engine::Vector3 target, float speed, bool scaled,
                                          Callback end);
  static engine::Routine RotateToLerp(engine::Transform* tr, engine::Quaternion target, float speed, bool world,
                                      bool scaled);
  static engine::Routine RotateTowards(engine::Transform* tr, engine::Quaternion target, float speed, bool world,
                                       bool scaled);
  static engine::Routine RotateToLerp(engine::Transform* tr, engine::Vector3 target, float speed, bool world,
                                      bool scaled);
  static engine::Routine RotateTowards(engine::Transform* tr, engine::Vector3 target, float speed, bool world,
                                       bool scaled);
  static engine::Routine ScaleToLerp(engine::Transform* tr, engine::Vector3 target, float speed, bool scaled,
                                     Callback end);
  static engine::Routine ScaleTowards(engine::Transform* tr, engine::Vector3 target, float speed, bool scaled,
                                      Callback end);
  template <class Target>
  static engine::Routine LerpToRoutine(Target* graphic, engine::Color target, float duration, bool scaled);
  template <class Target>
  static engine::Routine ChangeAlphaLerp(Target* graphic, float target, float duration, bool scaled);
  static engine::Routine CounterToMoveTowards(engine::TextLabel* txt, int32_t start, int32_t target, float duration,
                                              bool scaled);
  static engine::Routine FillAmountLerpRoutine(engine::Image* img, float target, float duration, bool scaled,
                                               Callback end);
  static engine::Routine FillAmountMoveTowardsRoutine(engine::Image* img, float target, float speed, bool scaled,
                                                      Callback end);
  static engine::Routine SliderValueMoveTowardsRoutine(engine::Slider* slider, float target, float speed, bool scaled,
                                                       Callback end);
  static engine::Routine SliderValueLerpRoutine(engine::Slider* slider, float target, float duration, bool scaled);

  static inline engine::WeakRef<Tween> m_instance;
};
