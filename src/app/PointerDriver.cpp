/*
 * Turns scene objects into pointer input and advances the engine so that the input takes effect.
 * Tap and Trace first check by raycast that their targets can be hit, then go through MoveTo,
 * which sets the pointer on the backend and steps frames. Waiting is counted in frames of the
 * backend's fixed time, or 1/60 s when it has none, and not by a clock.
 */
#include "app/PointerDriver.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/EventSystem.h"

namespace {

// Frames between the steps of a trace: enough for the pointer events of every move to arrive.
constexpr int kFramesPerMove = 2;

// Walks up from the hit object, so a hit on a child, such as a button's label, counts as a hit on
// the object. A null hit is within nothing.
bool IsWithin(const engine::SceneObject* hit, const engine::SceneObject& object) {
  for (const engine::SceneObject* o = hit; o; o = o->Parent())
    if (o == &object) return true;
  return false;
}

}  // namespace

engine::SceneObject* PointerDriver::Find(std::string_view path) { return engine::Scene::Current().Find(path); }

bool PointerDriver::IsShown(std::string_view path) {
  const engine::SceneObject* object = Find(path);
  return object && object->ActiveInHierarchy();
}

engine::Vector2 PointerDriver::PointOf(const engine::SceneObject& object) {
  const engine::Transform& t = object.GetTransform();
  // The rectangle is in the object's own space and need not be centred on its origin: corners (0,
  // 0) and (100, 40) give (50, 20), which is then transformed.
  const engine::Vector2 centre = (t.RectMin() + t.RectMax()) * 0.5f;
  const engine::Vector3 world = t.TransformPoint({centre.x, centre.y, 0});
  return {world.x, world.y};
}

bool PointerDriver::IsReachable(const engine::SceneObject& object) {
  if (!object.ActiveInHierarchy()) return false;
  return IsWithin(engine::EventSystem::Raycast(engine::Scene::Current(), PointOf(object)), object);
}

void PointerDriver::Step(int frames) {
  for (int i = 0; i < frames; ++i) engine_.Frame();
}

bool PointerDriver::StepUntil(const std::function<bool()>& condition, float maxSeconds) {
  const float frameTime = backend_.FixedFrameTime().value_or(1.0f / 60.0f);
  const auto frames = static_cast<int>(std::ceil(maxSeconds / frameTime));
  for (int i = 0; i < frames; ++i) {
    if (condition()) return true;
    engine_.Frame();
  }
  // The condition is tested before each frame and once more after the last, so one that already
  // holds costs no frame and a zero wait still tests it.
  return condition();
}

void PointerDriver::StepSeconds(float seconds) {
  const float frameTime = backend_.FixedFrameTime().value_or(1.0f / 60.0f);
  // Rounds up to whole frames: at 1/60 s, 0.51 s is 30.6 frames and steps 31.
  Step(static_cast<int>(std::ceil(seconds / frameTime)));
}

bool PointerDriver::Fail(std::string problem) {
  problem_ = std::move(problem);
  return false;
}

void PointerDriver::MoveTo(engine::Vector2 point, bool held, int frames) {
  backend_.SetPointer(point, held);
  Step(frames);
}

bool PointerDriver::Tap(const engine::SceneObject& object) {
  if (!IsReachable(object)) return Fail("cannot press " + object.PathName() + ": it is hidden or covered");
  // The point is kept for the release, so both land on the same spot even if the press moves the
  // object.
  const engine::Vector2 point = PointOf(object);
  MoveTo(point, true, 1);
  MoveTo(point, false, 1);
  return true;
}

bool PointerDriver::Tap(std::string_view path) {
  const engine::SceneObject* object = Find(path);
  if (!object) return Fail("there is no " + std::string(path));
  return Tap(*object);
}

bool PointerDriver::Trace(const std::vector<const engine::SceneObject*>& objects) {
  if (objects.empty()) return Fail("nothing to trace");
  // Every object is checked before the pointer goes down, so a refused trace leaves nothing half
  // drawn.
  for (const engine::SceneObject* object : objects)
    if (!object || !IsReachable(*object))
      return Fail("cannot trace over " + (object ? object->PathName() : std::string("a missing object")));
  // The pointer stays held from object to object and is released in a frame of its own: five
  // objects take 5 * 2 + 1 = 11 frames.
  for (const engine::SceneObject* object : objects) MoveTo(PointOf(*object), true, kFramesPerMove);
  MoveTo(PointOf(*objects.back()), false, 1);
  return true;
}

void PointerDriver::PressBack() {
  backend_.PressBack();
  Step(1);
}
