#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {
class Engine;
class HeadlessBackend;
class SceneObject;
}  // namespace engine

// Plays the game through its interface as a player would, on the headless backend: finds objects by
// their path in the scene, turns them into pointer positions on the canvas, taps and traces over them
// and steps the frames in between.
class PointerDriver {
 public:
  PointerDriver(engine::Engine& engine, engine::HeadlessBackend& backend) : engine_(engine), backend_(backend) {}

  // "Canvas/Pages/ResultScreen/Content/Panel/NextLevel": null when any step is missing.
  static engine::SceneObject* Find(std::string_view path);
  // Whether the object at path exists and is active in the hierarchy.
  static bool IsShown(std::string_view path);
  // The centre of the object's rectangle on the canvas.
  static engine::Vector2 PointOf(const engine::SceneObject& object);
  // Whether a press at the object's centre reaches it (nothing else covers it there).
  static bool IsReachable(const engine::SceneObject& object);

  void Step(int frames = 1);
  // Steps frames until condition holds; false after maxSeconds of frames without it.
  bool StepUntil(const std::function<bool()>& condition, float maxSeconds);
  void StepSeconds(float seconds);

  // Presses and releases on the object's centre. False (nothing pressed) when it cannot be reached.
  bool Tap(const engine::SceneObject& object);
  bool Tap(std::string_view path);
  // Presses on the first object, drags over the others in order and releases on the last.
  bool Trace(const std::vector<const engine::SceneObject*>& objects);
  void PressBack();

  // What went wrong in the last failed step, for the report.
  const std::string& LastProblem() const { return problem_; }

 private:
  bool Fail(std::string problem);
  void MoveTo(engine::Vector2 point, bool held, int frames);

  engine::Engine& engine_;
  engine::HeadlessBackend& backend_;
  std::string problem_;
};
