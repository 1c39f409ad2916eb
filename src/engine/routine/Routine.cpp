/*
 * Ties coroutine frames to the scheduler through a shared RoutineState. Awaiting a nested routine
 * pushes its frame on the state's stack and runs it at once; when it finishes, control goes back
 * to the awaiting frame. The other awaitables record a wait in that state, which the scheduler
 * tests in its phases.
 */
#include "engine/routine/Routine.h"

#include <exception>
#include <string>

#include "engine/base/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/RoutineState.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle awaiting) {
  RoutineState* state = awaiting.promise().state;
  // Released so that the awaited Routine object no longer destroys the child; from here the
  // scheduler frees it, through the stack or doneFrames.
  Handle child = Release();
  child.promise().state = state;
  child.promise().parent = awaiting;
  state->stack.push_back(child);
  return child;  // the nested routine's first step runs now
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle finished) noexcept {
  RoutineState* routine = finished.promise().state;
  const Handle awaiting = finished.promise().parent;
  // The frame is freed by the scheduler once the step returns, never from inside itself.
  routine->stack.pop_back();
  routine->doneFrames.push_back(finished);
  // After a failure or stop the parent is not resumed: control falls back to Resume, which
  // destroys the frames still on the stack.
  if (awaiting && !routine->failed && !routine->stopRequested) return awaiting;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  // An unexpected error ends this routine; the frame loop goes on.
  if (state) state->failed = true;
  try {
    // Rethrown only to learn its type. It never reaches the parent, so a routine cannot catch what
    // its nested routine throws.
    throw;
  } catch (const std::exception& error) {
    Log::Error(std::string("a frame routine failed: ") + error.what());
  } catch (...) {
    Log::Error("a frame routine failed with an unknown error");
  }
}

namespace {
RoutineWait& WaitOf(Routine::Handle handle) { return handle.promise().state->wait; }
}  // namespace

void NextFrame::await_suspend(Routine::Handle handle) const {
  auto& scheduler = RoutineScheduler::Current();
  WaitOf(handle) = {WaitKind::NextFrame, scheduler.Frame() + 1, 0, {}};
}

void EndOfFrame::await_suspend(Routine::Handle handle) const {
  auto& scheduler = RoutineScheduler::Current();
  // Asked for during the end of a frame, it means the end of the next one.
  const bool inEndPhase = scheduler.CurrentPhase() == RoutineScheduler::Phase::EndOfFrame;
  // Awaited in frame 10's routine phase this gives 10, in its end phase 11; without the step, a
  // routine started there could run again in the same pass.
  WaitOf(handle) = {WaitKind::EndOfFrame, scheduler.Frame() + (inEndPhase ? 1 : 0), 0, {}};
}

void WaitSeconds::await_suspend(Routine::Handle handle) const {
  auto& scheduler = RoutineScheduler::Current();
  // At scaled time 2.0 in frame 10, half a second gives 2.5 and frame 11; even zero seconds waits
  // for the next frame.
  WaitOf(handle) = {WaitKind::ScaledSeconds, scheduler.Frame() + 1, scheduler.ScaledTime() + seconds, {}};
}

void WaitRealtime::await_suspend(Routine::Handle handle) const {
  auto& scheduler = RoutineScheduler::Current();
  WaitOf(handle) = {WaitKind::RealSeconds, scheduler.Frame() + 1, scheduler.RealTime() + seconds, {}};
}

void WaitUntil::await_suspend(Routine::Handle handle) const {
  auto& scheduler = RoutineScheduler::Current();
  WaitOf(handle) = {WaitKind::Until, scheduler.Frame() + 1, 0, predicate};
}

bool RoutineHandle::IsRunning() const {
  const auto state = state_.lock();
  // A routine stopped from within its own step counts as running until that step returns.
  return state && !state->finished;
}

void RoutineHandle::Stop() const {
  if (const auto state = state_.lock()) RoutineScheduler::Stop(*state);
}

}  // namespace engine
