#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Scene.h"
#include "engine/graphics/DrawList.h"
#include "engine/platform/Backend.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/ui/EventSystem.h"

namespace engine {

// The running engine: one scene, the routine scheduler, the pointer event system and a backend.
// Frame order: read input -> pointer events -> per-frame updates -> routines whose wait is over ->
// late updates -> draw -> end-of-frame routines -> release destroyed objects.
class Engine {
 public:
  explicit Engine(std::unique_ptr<Backend> backend);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool IsRunning();

  Backend& GetBackend() { return *backend_; }
  AudioOutput& Audio() { return backend_->Audio(); }
  Scene& GetScene() { return *scene_; }
  RoutineScheduler& Scheduler() { return *scheduler_; }
  EventSystem& Events() { return events_; }

  // One frame of the backend's fixed frame time, or of the real time since the last frame.
  void Frame();
  // One frame of the given unscaled frame time (tests step the clock with it).
  void Frame(float unscaledDelta);
  // Runs frames until the game quits, or until maxFrames have run.
  void Run(std::optional<uint64_t> maxFrames = std::nullopt);

  // Told as every frame begins and ends: benchmarks time frames with it. Null for none.
  class FrameObserver {
   public:
    virtual ~FrameObserver() = default;
    virtual void FrameBegan() = 0;
    virtual void FrameEnded() = 0;
  };
  void SetFrameObserver(FrameObserver* observer) { observer_ = observer; }

  // Work the frames on screen do not need yet: once a frame has been drawn, each frame that begins
  // does the first piece waiting, before it reads input. What a piece throws leaves Frame().
  void AfterFirstFrame(std::function<void()> work) { deferred_.push_back(std::move(work)); }

  void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

 private:
  std::unique_ptr<Backend> backend_;
  std::unique_ptr<RoutineScheduler> scheduler_;  // outlives the scene: components stop routines as they go
  std::unique_ptr<Scene> scene_;
  EventSystem events_;
  DrawList drawList_;  // kept from frame to frame so that filling it allocates nothing once warm
  bool quitRequested_ = false;
  double lastNow_ = -1;
  Engine* previous_ = nullptr;
  FrameObserver* observer_ = nullptr;
  std::deque<std::function<void()>> deferred_;
  bool drewFrame_ = false;
};

// Quitting, as the game code asks for it.
class Application {
 public:
  static void Quit();
  static bool IsQuitting();
};

}  // namespace engine
