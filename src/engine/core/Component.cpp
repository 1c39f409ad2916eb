/*
 * Implements the component side of enabling, hooks and routines. Hooks started here go through
 * RunHook, and routines go to the scheduler with this component as host.
 */
#include "engine/core/Component.h"

#include <exception>

#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

// The owner's tear-down has already run the hooks and left the update order.
Component::~Component() = default;

Transform& Component::GetTransform() const { return owner_->GetTransform(); }

std::string Component::TypeName() const { return ComponentRegistry::NameOf(*this); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled || !IsAlive()) return;
  enabled_ = enabled;
  Scene::Touch();
  // The new flag is kept even when no hook may run yet.
  if (!owner_ || !owner_->ActiveInHierarchy() || !awoken_) return;
  if (enabled && !enableNotified_) {
    // Set before the hook runs, so a SetEnabled call inside it sees the current state. The flag
    // also pairs the hooks: OnDisable runs here only after an enable was notified.
    enableNotified_ = true;
    RunHook(&Component::OnEnable, "OnEnable");
  } else if (!enabled && enableNotified_) {
    enableNotified_ = false;
    RunHook(&Component::OnDisable, "OnDisable");
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!owner_ || !owner_->ActiveInHierarchy()) {
    Log::Warning("cannot start a routine on " + TypeName() + " of " + (owner_ ? owner_->PathName() : "?") +
                 ": its object is inactive");
    return {};
  }
  return RoutineScheduler::Current().Start(std::move(routine), this);
}

void Component::StopAllRoutines() {
  // The list is moved out first, so changes to routines_ while stopping cannot disturb the loop.
  const auto routines = std::move(routines_);
  routines_.clear();
  for (const auto& weak : routines)
    if (const auto state = weak.lock()) RoutineScheduler::Stop(*state);
}

RoutineHandle Component::Invoke(std::function<void()> callback, float delaySeconds) {
  // The callback and delay are parameters, not captures: parameters are stored in the coroutine's
  // frame, while the lambda object is gone before the wait ends.
  return StartRoutine([](std::function<void()> call, float delay) -> Routine {
    co_await WaitSeconds{delay};
    call();
  }(std::move(callback), delaySeconds));
}

void Component::TrackRoutine(const std::shared_ptr<RoutineState>& state) {
  // Forget finished routines now and then so that a long-lived host does not grow.
  if (routines_.size() >= 64 && routines_.size() % 64 == 0)
    std::erase_if(routines_, [](const auto& weak) {
      const auto locked = weak.lock();
      return !locked || locked->finished;
    });
  routines_.push_back(state);
}

// Logs a std::exception from the hook and carries on, so the caller is not interrupted.
void Component::RunHook(void (Component::*hook)(), const char* name) {
  try {
    (this->*hook)();
  } catch (const std::exception& error) {
    Log::Error(TypeName() + "." + name + " failed: " + error.what());
  }
}

}  // namespace engine
