#pragma once
#include <memory>

#include "engine/base/Object.h"

namespace engine {

struct RoutineState;

// What a routine can be started on: its routines end when it is destroyed, and it is told of each
// one so that it can stop them itself. Components are the hosts; the scheduler knows no more of them.
class RoutineHost : public Object {
 private:
  friend class RoutineScheduler;
  // Told before the routine's first step runs, so that a first step that ends the host ends the routine.
  virtual void TrackRoutine(const std::shared_ptr<RoutineState>& state) = 0;
};

}  // namespace engine
