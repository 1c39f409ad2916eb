/*
 * Drives the game: Run repeats Frame() until a quit is asked for or the count is reached, Frame()
 * picks the time step, and Frame(float) does the work. The clocks are set before updates and
 * routines run, so both see the same frame time. Quitting only sets a flag, so the frame under way
 * is completed first.
 */
#include "engine/runtime/Engine.h"

#include <algorithm>
#include <cassert>

#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/DrawCollector.h"

namespace engine {
namespace {
// Each engine saves the one before it and restores it when destroyed, so nested engines must end
// in reverse order.
Engine* current = nullptr;
// A long stall (a debugger, a suspended laptop) must not make timed things jump ahead in one frame.
constexpr float kMaxFrameTime = 0.1f;
}  // namespace

Engine::Engine(std::unique_ptr<Backend> backend)
    : backend_(std::move(backend)),
      scheduler_(std::make_unique<RoutineScheduler>()),
      scene_(std::make_unique<Scene>()),
      previous_(current) {
  current = this;
  Time::Reset();
}

Engine::~Engine() {
  scene_.reset();
  scheduler_.reset();
  Time::Reset();
  Input::SetFrame({});
  current = previous_;
}

Engine& Engine::Current() {
  assert(current && "no engine is running");
  return *current;
}

bool Engine::IsRunning() { return current != nullptr; }

void Engine::Frame() {
  if (const auto fixed = backend_->FixedFrameTime()) {
    Frame(*fixed);
    return;
  }
  const double now = backend_->Now();
  // A negative lastNow_ marks the first frame, which has no earlier reading to subtract.
  const float delta = lastNow_ < 0 ? 1.0f / 60.0f : static_cast<float>(now - lastNow_);
  lastNow_ = now;
  Frame(std::clamp(delta, 0.0f, kMaxFrameTime));
}

void Engine::Frame(float unscaledDelta) {
  if (observer_) observer_->FrameBegan();
  // Only the step is capped, not this reading: after a 5 s stall the step is 0.1 but realNow is 5
  // s later.
  const double realNow = backend_->FixedFrameTime() ? Time::PreciseRealTime() + unscaledDelta : backend_->Now();
  Time::BeginFrame(unscaledDelta, realNow);
  scheduler_->BeginFrame(Time::FrameCount(), Time::PreciseGameTime(), Time::PreciseRealTime());
  if (drewFrame_ && !deferred_.empty()) {
    // Leaves the queue before it runs, so a piece that throws is not repeated next frame.
    const std::function<void()> work = std::move(deferred_.front());
    deferred_.pop_front();
    work();
  }

  const InputFrame input = backend_->PollInput();
  Input::SetFrame(input);
  if (input.quitRequested) Quit();
  events_.Process(*scene_, input);

  scene_->RunUpdates();
  scheduler_->RunRoutinePhase();
  scene_->RunLateUpdates();
  if (backend_->WantsDrawList())
    DrawCollector::Collect(*scene_, drawList_);
  else
    drawList_.Clear();
  backend_->Paint(drawList_);
  scheduler_->RunEndOfFramePhase();
  scene_->ReleaseDestroyed();
  drewFrame_ = true;
  if (observer_) observer_->FrameEnded();
}

void Engine::Run(std::optional<uint64_t> maxFrames) {
  uint64_t frames = 0;
  while (!quitRequested_ && (!maxFrames || frames < *maxFrames)) {
    Frame();
    ++frames;
  }
}

void Application::Quit() {
  Log::Info("quitting");
  Engine::Current().Quit();
}

bool Application::IsQuitting() { return Engine::Current().QuitRequested(); }

}  // namespace engine
