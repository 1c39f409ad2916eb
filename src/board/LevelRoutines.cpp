#include "board/LevelRoutines.h"

#include <algorithm>
#include <utility>

namespace TavroWordGame {

void LevelRoutines::Add(engine::RoutineHandle handle) {
  if (!handle.IsRunning()) return;
  // The finished ones go as new ones come, so the list stays as long as what runs at once.
  std::erase_if(routines, [](const engine::RoutineHandle& routine) { return !routine.IsRunning(); });
  routines.push_back(std::move(handle));
}

void LevelRoutines::StopAll() {
  // Stopping one may end another that waits on it; the list is taken first so neither is lost.
  const std::vector<engine::RoutineHandle> stopping = std::exchange(routines, {});
  for (const engine::RoutineHandle& routine : stopping) routine.Stop();
}

size_t LevelRoutines::Running() const {
  return static_cast<size_t>(std::count_if(routines.begin(), routines.end(),
                                           [](const engine::RoutineHandle& routine) { return routine.IsRunning(); }));
}

}  // namespace TavroWordGame
