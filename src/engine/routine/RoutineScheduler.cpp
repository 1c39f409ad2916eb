/*
 * Runs routines in two phases per frame. Start runs the first step at once; after that each phase
 * resumes the routines whose wait is due, judged by the frame number and clocks that BeginFrame
 * must have set first. A routine is not destroyed in the middle of a step: Stop then only marks
 * it, and Resume frees its frames when the step returns.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <cassert>

#include "engine/routine/RoutineHost.h"

namespace engine {
namespace {
RoutineScheduler* current = nullptr;
// Clocks are sums of float frame times; a wait of exactly n frames must not miss by rounding.
constexpr double kClockTolerance = 1e-6;
}  // namespace

void RoutineState::DestroyFrames() {
  for (auto frame : doneFrames) frame.destroy();
  doneFrames.clear();
  // Innermost first: a parent's frame never owns its nested frame, so each is freed exactly once.
  while (!stack.empty()) {
    stack.back().destroy();
    stack.pop_back();
  }
}

// Schedulers nest: each remembers the one before it and puts it back when destroyed, so they must
// end in reverse order.
RoutineScheduler::RoutineScheduler() : previous_(current) { current = this; }

RoutineScheduler::~RoutineScheduler() {
  // Frees the frames while Current still returns this scheduler; clearing states_ alone would not,
  // if a host still holds a state.
  StopAll();
  states_.clear();
  current = previous_;
}

RoutineScheduler& RoutineScheduler::Current() {
  assert(current && "no engine is running");
  return *current;
}

RoutineHandle RoutineScheduler::Start(Routine routine, RoutineHost* host) {
  if (!routine.IsValid()) return {};
  auto state = std::make_shared<RoutineState>();
  Routine::Handle root = routine.Release();
  root.promise().state = state.get();
  state->stack.push_back(root);
  if (host) {
    state->host = host;
    // Tells a routine whose host is gone from one started without a host, as the host pointer is
    // empty in both.
    state->hasHost = true;
    host->TrackRoutine(state);
  }
  states_.push_back(state);
  Resume(*state);
  return RoutineHandle(state);
}

void RoutineScheduler::Stop(RoutineState& state) {
  if (state.finished) return;
  if (state.running) {
    state.stopRequested = true;  // freed when the current step returns
    return;
  }
  state.DestroyFrames();
  // The entry stays in states_ until a phase ends, so a stop made during a step does not shift the
  // indexes RunPhase is walking.
  state.finished = true;
}

void RoutineScheduler::StopAll() {
  for (const auto& state : states_) Stop(*state);
}

void RoutineScheduler::BeginFrame(uint64_t frame, double scaledTime, double realTime) {
  frame_ = frame;
  scaledTime_ = scaledTime;
  realTime_ = realTime;
}

void RoutineScheduler::Resume(RoutineState& state) {
  // Cleared before resuming, because the step itself stores the next wait; if it stores none, the
  // kind stays None, which is never due.
  state.wait = {};
  state.running = true;
  state.stack.back().resume();
  state.running = false;
  for (auto frame : state.doneFrames) frame.destroy();
  state.doneFrames.clear();
  // An empty stack means the outermost frame has finished; after a failure or stop, parent frames
  // may still be on it.
  if (state.failed || state.stopRequested || state.stack.empty()) {
    state.DestroyFrames();
    state.finished = true;
  }
}

bool RoutineScheduler::IsDue(const RoutineState& state, Phase phase) const {
  const RoutineWait& wait = state.wait;
  if (wait.frame > frame_) return false;
  switch (wait.kind) {
    case WaitKind::EndOfFrame:
      return phase == Phase::EndOfFrame;
    case WaitKind::NextFrame:
      return phase == Phase::Routines;
    case WaitKind::ScaledSeconds:
      // With until at 2.5, a clock reading 2.4999995 already counts as due.
      return phase == Phase::Routines && scaledTime_ + kClockTolerance >= wait.until;
    case WaitKind::RealSeconds:
      return phase == Phase::Routines && realTime_ + kClockTolerance >= wait.until;
    case WaitKind::Until:
      // Tested last, so the predicate is not called in the end phase or before the wait's frame;
      // an empty one is never due.
      return phase == Phase::Routines && wait.predicate && wait.predicate();
    case WaitKind::None:
      return false;
  }
  return false;
}

void RoutineScheduler::RunPhase(Phase phase) {
  phase_ = phase;
  // Routines started during this phase are appended and looked at too; their waits say whether
  // they are due yet.
  for (size_t i = 0; i < states_.size(); ++i) {
    // The reference survives a step that starts routines: states_ may reallocate, but the state it
    // points to does not move.
    RoutineState& state = *states_[i];
    if (state.finished || !IsDue(state, phase)) continue;
    if (state.hasHost && !state.host) {  // the host was destroyed without stopping it
      Stop(state);
      continue;
    }
    Resume(state);
  }
  phase_ = Phase::Outside;
  std::erase_if(states_, [](const std::shared_ptr<RoutineState>& state) { return state->finished; });
}

void RoutineScheduler::RunRoutinePhase() { RunPhase(Phase::Routines); }
void RoutineScheduler::RunEndOfFramePhase() { RunPhase(Phase::EndOfFrame); }

size_t RoutineScheduler::RunningCount() const {
  return static_cast<size_t>(
      std::count_if(states_.begin(), states_.end(), [](const auto& state) { return !state->finished; }));
}

}  // namespace engine
