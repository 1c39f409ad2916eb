#pragma once
#include <vector>

#include "engine/base/WeakRef.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHost.h"

namespace engine {

// One started routine: its chain of nested coroutine frames (innermost last) and what it waits for.
struct RoutineState {
  std::vector<Routine::Handle> stack;
  std::vector<Routine::Handle> doneFrames;  // nested frames that finished during the current step
  RoutineWait wait;
  WeakRef<RoutineHost> host;
  bool hasHost = false;
  bool running = false;
  bool finished = false;
  bool stopRequested = false;
  bool failed = false;

  RoutineState() = default;
  RoutineState(const RoutineState&) = delete;
  RoutineState& operator=(const RoutineState&) = delete;
  ~RoutineState() { DestroyFrames(); }

  // Frees every frame, innermost first. Never called while a frame is executing.
  void DestroyFrames();
};

}  // namespace engine
