#pragma once
#include <vector>

#include "engine/routine/Routine.h"

namespace TavroWordGame {

// The routines and tweens that belong to the level on the board (answer checks, the guess panel's
// clear, flying letters, shuffle steps): laying out another level stops them all at once, so none of
// them touches the new level.
class LevelRoutines {
 public:
  // Joins a running routine or tween to the level's group; an empty or finished one is dropped.
  void Add(engine::RoutineHandle handle);
  // Stops every routine of the group; a stopped tween stays where it is and calls no end action.
  void StopAll();
  // How many routines of the group are still running.
  size_t Running() const;

 private:
  std::vector<engine::RoutineHandle> routines;
};

}  // namespace TavroWordGame
